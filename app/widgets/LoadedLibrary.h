#pragma once

// A library loaded at its first use, with what the program takes from it, kept for the rest
// of the run: the next use needs it again. One that could not be loaded, or lacks something
// taken, is tried again at the next use (it may have been installed in between), and so is
// another file once one is named (the tests name the build's own).

#include <QLibrary>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace kalvix {

template <typename Taken> class LoadedLibrary
{
public:
    // What is taken from the loaded library; nothing when something is missing.
    using Take = std::function<std::optional<Taken>(QLibrary &)>;

    explicit LoadedLibrary(Take take)
        : m_take(std::move(take))
    {
    }

    // What was taken from the file, or null, with the loader's own words in problem.
    const Taken *from(const QString &file, QString *problem = nullptr)
    {
        if (m_taken && m_file == file)
            return &*m_taken;
        // Never unloaded: a QLibrary leaves its library loaded when it goes.
        QLibrary library(file);
        m_file = file;
        m_taken = library.load() ? m_take(library) : std::nullopt;
        if (!m_taken && problem)
            *problem = library.errorString();
        return m_taken ? &*m_taken : nullptr;
    }

private:
    Take m_take;
    QString m_file;
    std::optional<Taken> m_taken;
};

} // namespace kalvix
