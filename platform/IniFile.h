#pragma once

// The settings file: a small ini reader and writer with the rules the settings need.
//
// Reading: a missing file, section or key gives the default; section and key names match
// whatever their letter case; blanks around a value are ignored; an integer is decimal with
// an optional sign, or hexadecimal when the value is longer than two characters and begins
// with 0x or 0X; any other text gives the default.
//
// Values are written as UTF-8 (a folder's name may need it; the settings' numbers are the
// same bytes in any case). Writing replaces a key's value in place, adds a missing key at the end
// of its section and a missing section at the end of the file, and keeps every other line as it
// was. The file is replaced atomically; a failure throws kalvix::Error("Unable to write to
// <path>"), or, for a link where links are refused, the text of LinkRefusedMessage.

#include "RegularFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kalvix {

class TIniFile
{
public:
    // Reads the file once: reading answers from that text, and writing starts from it.
    // One object serves one load or one save. The settings of the data folder refuse links
    // (Links::Refuse): a link is then neither read nor written through.
    explicit TIniFile(QString path, Links links = Links::Follow);

    const QString &path() const { return m_path; }
    // True when a file is there but was not read: no regular file (a named pipe or a
    // device is never opened), larger than MaxReadFileSize, or unreadable. Reading then
    // gives the defaults, and writing refuses to replace the file.
    bool readRefused() const { return m_readRefused; }
    // True when the file was refused because it is a link.
    bool readRefusedAsLink() const { return m_readRefusedAsLink; }

    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // The value as UTF-8 text, blanks around it removed.
    QString ReadString(
        const QString &section, const QString &key, const QString &defaultValue) const;
    // True for every integer other than 0.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Writes all the given keys of one section in one replacement of the file.
    void WriteValues(
        const QString &section, const std::vector<std::pair<QString, QString>> &values) const;

private:
    std::optional<QByteArray> readValue(const QString &section, const QString &key) const;

    QString m_path;
    Links m_links = Links::Follow;
    bool m_readRefused = false;
    bool m_readRefusedAsLink = false;
    std::optional<QByteArray> m_data; // the file as read, none when it could not be read
};

// The integer reading of a settings value, exposed for tests.
std::optional<int> ParseIniInteger(const QByteArray &value);

} // namespace kalvix
