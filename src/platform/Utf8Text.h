#pragma once
// Texts as the player types them and as the console echoes them: bounded lengths and safe echoes.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantorel {

// The most an input field holds, in code points: a name this long still fits every label, and a save stays
// small whatever is pasted or typed.
inline constexpr size_t kMaxInputFieldCodePoints = 64;

// The code points of `text`, as CutToCodePoints counts them.
size_t CountCodePoints(std::string_view text);

// The longest start of `text` with at most `maxCodePoints` code points and at most 4 bytes for each, cut at a
// code-point boundary (a stray byte counts as one).
std::string_view CutToCodePoints(std::string_view text, size_t maxCodePoints);

// `text` safe to print on a terminal: control characters (C0, DEL, C1), bytes that are not well-formed UTF-8
// and the backslash itself as \xHH (\\ for the backslash, \u0080 … \u009f for C1); everything else as it is.
std::string EscapeForTerminal(std::string_view text);

}  // namespace vantorel
