/*
 * Puts the employee's name into the protocol file's lines and takes it out again, and builds
 * titles and file names from it. Each function passes the name through EmployeeName first, so
 * stray blanks make no difference and a name of blanks counts as none.
 */
#include "ProtocolEmployee.h"

namespace kalvix {

namespace {

const QString kEmployeeLineStart = QStringLiteral("Сотрудник:");

} // namespace

QString EmployeeName(const QString &typed)
{
    return typed.simplified();
}

QStringList ProtocolFileBlocks(const QStringList &memoBlocks, const QString &employee)
{
    const QString name = EmployeeName(employee);
    if (name.isEmpty()
        && (memoBlocks.isEmpty() || !memoBlocks.front().startsWith(kEmployeeLineStart)))
        return memoBlocks;
    QStringList blocks;
    blocks.reserve(memoBlocks.size() + 1);
    // The memo's lines follow unchanged, so TakeProtocolEmployee undoes this by removing just the
    // first line.
    blocks.push_back(name.isEmpty() ? kEmployeeLineStart : kEmployeeLineStart + u' ' + name);
    blocks.append(memoBlocks);
    return blocks;
}

QString TakeProtocolEmployee(QStringList &fileBlocks)
{
    if (fileBlocks.isEmpty() || !fileBlocks.front().startsWith(kEmployeeLineStart))
        return {};
    // The blank after the colon goes with the other outer blanks, so a line typed without it gives
    // the same name.
    const QString name = EmployeeName(fileBlocks.front().mid(kEmployeeLineStart.size()));
    fileBlocks.pop_front();
    // A file of the employee line alone held an empty memo.
    if (fileBlocks.isEmpty())
        fileBlocks.push_back(QString());
    return name;
}

QString ProtocolTitle(const QString &employee)
{
    const QString name = EmployeeName(employee);
    const QString title = QStringLiteral("Расчет стажа");
    return name.isEmpty() ? title : title + QStringLiteral(" — ") + name;
}

QString EmployeeFileName(const QString &employee, const QString &suffix)
{
    QString name = EmployeeName(employee);
    if (name.isEmpty())
        return {};
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    }
    // Removing a dot can bare a blank and the reverse, so both are tested each time round: "Иванов
    // И. ." becomes "Иванов И".
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    return QStringLiteral("Стаж ") + name + suffix;
}

} // namespace kalvix
