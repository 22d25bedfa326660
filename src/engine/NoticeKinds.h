#pragma once
// Which notices tell the player that something was refused. A refusal is drawn with a warning mark, anything
// else as a success. The texts stay as the game writes them; this only reads them.

#include <string_view>

namespace vantorel {

enum class NoticeKind { Success, Refusal };

// The kind of a notice's text: a refusal when it matches a row of the refusal table, a success otherwise.
NoticeKind NoticeKindOf(std::string_view text);

}  // namespace vantorel
