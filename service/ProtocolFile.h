#pragma once

// The protocol as a text file: what the page writes and what it reads back.
//
// Files are written in UTF-8 with a byte order mark and CR LF after every line, so that every
// character the memo holds is kept and every Windows editor, the old Notepad included, reads
// the file as UTF-8 (without the mark they take it for the ANSI code page). Files written by
// older versions have no mark, and files written by hand or by older tools may be
// Windows-1251; bytes that are no valid UTF-8 are read as that.
//
// A memo's text is its lines joined by line breaks, and its last line may be empty (the
// text ends in a line break). The file holds every line, each followed by CR LF; reading
// drops the break after the last line, so writing and reading give the text back exactly.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvix {

// Larger files are refused unread: a protocol is a few kilobytes.
inline constexpr std::size_t kMaxProtocolFileSize = 16 * 1024 * 1024;
// Files of more lines, or with a longer line (in bytes, its line break not counted), are
// refused before a line is made: the memo lays out every line, and 16 MiB of line breaks
// or one endless line would hold the window for minutes and take gigabytes.
inline constexpr std::size_t kMaxProtocolLines = 100'000;
inline constexpr std::size_t kMaxProtocolLineBytes = 64 * 1024;

enum class ProtocolFileShape {
    Fits,
    TooManyLines, // more than kMaxProtocolLines lines
    LineTooLong, // a line of more than kMaxProtocolLineBytes bytes
};
// The shape of the file's text, counted without building its lines, by the same rules as
// SplitProtocolFileText. A leading byte order mark is not counted: the program puts one in
// front of every file it writes, and a line it wrote must open again.
ProtocolFileShape CheckProtocolFileShape(std::string_view bytes);

// Whether the file's bytes are text at all. A file of another kind (a picture, a document of
// a word processor, UTF-16 text) read as Windows-1251 would show as garbage and be saved
// back as such, so it is refused. UTF-16 is known by its byte order mark (its Cyrillic
// letters have no NUL bytes); any other NUL byte is no text.
enum class ProtocolFileText {
    Text,
    Utf16, // begins with a UTF-16 byte order mark (UTF-32 too)
    NulBytes, // holds a NUL byte
};
ProtocolFileText CheckProtocolFileText(std::string_view bytes);

// What a save writes must open again: these lines (each as it goes into the file, without
// its line break) by the limits the reading applies (kMaxProtocolLines, kMaxProtocolLineBytes;
// the byte order mark in front of the file is not counted, as reading does not count it).
ProtocolFileShape CheckProtocolLinesShape(std::span<const std::string> lines);

// The file's text for these UTF-8 lines: a byte order mark, then each line followed by
// CR LF. An empty memo, one empty line, gives an empty file, which every tool reads alike.
// Reading takes off one mark, so a first line that itself begins with U+FEFF keeps its own.
std::string JoinProtocolFileLines(std::span<const std::string> lines);

enum class ProtocolEncoding {
    Utf8,
    Windows1251,
};

// UTF-8 when every byte sequence is valid UTF-8 (shortest forms, no surrogates, at most
// U+10FFFF), otherwise Windows-1251. A file of ASCII alone reads the same either way.
bool IsValidUtf8(std::string_view bytes);
ProtocolEncoding DetectProtocolEncoding(std::string_view bytes);

// The file's lines, still in its encoding. Lines end at CR LF, LF or a lone CR; the break
// after the last line is no line of its own. A leading UTF-8 byte order mark is dropped
// when the file is UTF-8. An empty file is one empty line, as an empty memo is.
std::vector<std::string> SplitProtocolFileText(std::string_view bytes, ProtocolEncoding encoding);

// For the numbering after opening: the largest number of a readable period line, 0 when
// there is none or every number is below 0. Lines in Windows-1251.
std::int32_t LargestPeriodNumber(std::span<const std::string> lines);

// Whether any line reads as a period. Lines in Windows-1251.
bool HoldsPeriods(std::span<const std::string> lines);

} // namespace kalvix
