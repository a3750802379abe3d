// FindWord and ExtractWord on any bytes. The first byte is N, the second the number of
// delimiter characters that follow it; the rest is the text.

#include "FuzzRequire.h"
#include "__Str.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool blankAtAnEnd(const std::string &s)
{
    return !s.empty() && (s.front() == ' ' || s.back() == ' ');
}

} // namespace

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    if (size < 2)
        return 0;
    const std::uint8_t n = data[0];
    const std::size_t delimiterCount = std::min<std::size_t>(data[1], size - 2);
    const char *chars = reinterpret_cast<const char *>(data + 2);
    const CharSet delimiters(std::string_view(chars, delimiterCount));
    const std::string text(chars + delimiterCount, size - 2 - delimiterCount);

    std::string word = "stale";
    const WordStatus status = FindWord(delimiters, text, n, word);
    Require(status == WordFound || status == WordTooFewWords || status == WordTextEmpty,
        "word status is 0, 4 or 6");
    Require(status == WordFound || word.empty(), "a missing word is empty");
    Require(!blankAtAnEnd(word), "the word is trimmed of blanks");
    Require(word.size() <= text.size(), "the word is no longer than the text");
    if (n >= 1) {
        for (char c : word)
            Require(!delimiters.contains(c), "a word holds no delimiter");
    } else {
        Require(status == WordFound, "N = 0 always finds the trimmed text");
    }

    std::string trimmed = text;
    TrimSpaces(trimmed);
    std::string extracted = "stale";
    const bool ok = ExtractWord(delimiters, text, n, extracted);
    Require(ok == (!trimmed.empty() && status == WordFound), "ExtractWord follows FindWord");
    Require(extracted == (trimmed.empty() ? std::string() : word), "ExtractWord's word");

    std::string same = text; // the word may be the text itself
    Require(FindWord(delimiters, same, n, same) == status && same == word, "aliased word");
    return 0;
}
