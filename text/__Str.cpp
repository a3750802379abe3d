#include "__Str.h"

namespace kalvix {

namespace {

constexpr char kBlank = ' ';

} // namespace

void TrimCharsRight(CharSet set, std::string &text)
{
    std::size_t end = text.size();
    while (end > 0 && set.contains(text[end - 1]))
        --end;
    text.erase(end);
}

void TrimCharsLeft(CharSet set, std::string &text)
{
    std::size_t begin = 0;
    while (begin < text.size() && set.contains(text[begin]))
        ++begin;
    text.erase(0, begin);
}

void TrimChars(CharSet set, std::string &text)
{
    TrimCharsRight(set, text);
    TrimCharsLeft(set, text);
}

void TrimSpacesRight(std::string &text)
{
    const auto last = text.find_last_not_of(kBlank);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void TrimSpacesLeft(std::string &text)
{
    text.erase(0, text.find_first_not_of(kBlank)); // npos erases everything
}

void TrimSpaces(std::string &text)
{
    TrimSpacesRight(text);
    TrimSpacesLeft(text);
}

char UpCaseRus(char c)
{
    const auto code = static_cast<unsigned char>(c);
    if (code >= 224) // а..я (224..255) -> А..Я (192..223)
        return static_cast<char>(code - 32);
    if (code == 184) // ё -> Ё
        return static_cast<char>(168);
    if (code >= 'a' && code <= 'z')
        return static_cast<char>(code - 32);
    return c;
}

void UpperCaseRus(std::string &text)
{
    for (char &c : text)
        c = UpCaseRus(c);
}

void PadText(std::string &text, char fill, std::int32_t width, bool atEnd)
{
    if (width > 255 || static_cast<std::int64_t>(text.size()) >= width)
        return;
    const auto missing = static_cast<std::size_t>(width) - text.size();
    if (atEnd)
        text.append(missing, fill);
    else
        text.insert(0, missing, fill);
}

WordStatus FindWord(CharSet delimiters, const std::string &text, std::uint8_t n, std::string &word)
{
    // Copy before touching the word: a caller may pass the same string for both.
    std::string work = text;
    word.clear();
    TrimSpaces(work);
    TrimChars(delimiters, work);
    TrimSpaces(work);

    WordStatus status = WordFound;
    if (n == 0) {
        word = work;
    } else if (work.empty()) {
        status = WordTextEmpty;
    } else {
        status = WordTooFewWords;
        unsigned count = 0;
        std::size_t pos = 0;
        while (pos < work.size()) {
            while (pos < work.size() && delimiters.contains(work[pos]))
                ++pos;
            if (pos == work.size())
                break;
            const std::size_t start = pos;
            while (pos < work.size() && !delimiters.contains(work[pos]))
                ++pos;
            if (++count == n) {
                word = work.substr(start, pos - start);
                status = WordFound;
                break;
            }
        }
    }
    TrimSpaces(word);
    return status;
}

bool ExtractWord(CharSet delimiters, const std::string &text, std::uint8_t n, std::string &word)
{
    const std::string copy = text; // text and word may be the same string
    word.clear();
    std::string trimmed = copy;
    TrimSpaces(trimmed);
    if (trimmed.empty())
        return false;
    return FindWord(delimiters, copy, n, word) == WordFound;
}

void NormalizeDirectory(std::string &text)
{
    TrimSpaces(text);
    if (text.empty())
        return;
    if (text.back() != '\\')
        text.push_back('\\');
    UpperCaseRus(text);
}

} // namespace kalvix
