#pragma once

// A PDF written as the program's other files are: into a temporary file beside the target
// that replaces the old one only when everything was written.

#include <QString>

#include <functional>

class QPdfWriter;

namespace kalvix {

// Runs paint on a PDF writer titled `title` whose output goes to path. False, with the old
// file left as it was, when the file cannot be created or a write failed.
bool WritePdfFile(
    const QString &path, const QString &title, const std::function<void(QPdfWriter &)> &paint);

} // namespace kalvix
