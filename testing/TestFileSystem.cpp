#include "TestFileSystem.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace kalvix::testing {

ScratchDirectory::ScratchDirectory()
    : m_previousCurrent(QDir::currentPath())
{
}

ScratchDirectory::~ScratchDirectory()
{
    QDir::setCurrent(m_previousCurrent);
}

std::string ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("test cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void WriteBytes(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())
        || !file.flush())
        throw std::runtime_error("test cannot write " + path.toStdString());
}

void FillFileSystem(const QString &directory, std::size_t leaveFree)
{
    QFile filler(QDir(directory).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw std::runtime_error("test cannot create the filler file");
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) { }
    // Fill the last few bytes too.
    while (filler.write("f", 1) == 1) { }
    if (leaveFree > 0 && !filler.resize(filler.size() - static_cast<qint64>(leaveFree)))
        throw std::runtime_error("test cannot shrink the filler file");
}

} // namespace kalvix::testing
