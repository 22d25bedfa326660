#pragma once
// The decoder's fast path: a file laid out exactly as our own encoder writes it (the same head, the members in
// record order, the arrays and lists after them in the order referenced, ids counted up from 3) is read
// straight into the record, checked as the general decoder checks it. Anything else returns false untouched in
// meaning, and the general decoder reads it: what this accepts, that one accepts with the same values.

#include <cstdint>
#include <span>

#include "state/PlayerData.h"

namespace vantorel {

// `head` is the part every file of ours begins with (the header, the library and the record's class).
bool DecodeOwnLayout(std::span<const uint8_t> bytes, std::span<const uint8_t> head, PlayerData& out);

// The part every file of ours begins with.
std::span<const uint8_t> SaveFileHead();
// What follows the id of the first string list's record: its class name and member info.
std::span<const uint8_t> StringListMetadataTail();

// The general decoder alone (DecodePlayerData tries the fast path first): the tests hold the two side by side.
DecodeResult DecodePlayerDataThroughGraph(std::span<const uint8_t> bytes);

}  // namespace vantorel
