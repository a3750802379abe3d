// The protocol as a file and as a printed document: what is written and read back, what
// is refused unread, and what a PDF of the protocol shows as text.

#include "ProtocolDocument.h"
#include "MessageBoxes.h"
#include "ProtocolEmployee.h"
#include "ProtocolMemo.h"
#include "QtTestMain.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kalvix;

Q_DECLARE_METATYPE(kalvix::ProtocolReadResult)

namespace {

const QStringList kWorkedProtocol = {
    QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней"),
    QStringLiteral("|----+-----------+-----------+------+--------+-------------"),
    QStringLiteral("    1  01.09.1995  31.08.1998   +1.5:>   1644     4/ 6/ 2 :=(3/0/1 + 1/6/1)"),
    QStringLiteral("    2  01.09.1998  15.02.2000   +1.0:>    533     1/ 5/15"),
    QStringLiteral("    3  01.03.1999  10.03.1999   -1.0:>    -10     0/ 0/10"),
    QStringLiteral("<--------------------------------------------------------->"),
    QStringLiteral("                          РЕЗУЛЬТАТ :>   2167     5/11/ 7"),
};

// The clerk's three periods: a year, half a year subtracted, a year counted one and a half
// times; by the official rule 2 years.
const QStringList kClerkProtocol = {
    QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней"),
    QStringLiteral("|----+-----------+-----------+------+--------+-------------"),
    QStringLiteral("    1  01.01.2001  31.12.2001   +1.0:>    365     1/ 0/ 1"),
    QStringLiteral("    2  01.01.2002  30.06.2002   -1.0:>   -181     0/ 5/30"),
    QStringLiteral("    3  01.01.2003  31.12.2003   +1.5:>    548     1/ 6/ 2 :=(1/0/1 + 0/6/1)"),
    QStringLiteral("<--------------------------------------------------------->"),
    QStringLiteral("                          РЕЗУЛЬТАТ :>    732     1/12/ 3"),
};

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs of blanks as one: the PDF's text keeps the words and their order, while its
// spacing depends on how the text extractor places the glyphs.
QString collapsed(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.simplified().replace(blanks, QStringLiteral(" "));
}

// The text of a PDF's pages as pdftotext gives it, one entry per line; first and last
// page 0 for all of them.
QStringList pdfLines(const QString &path, int firstPage = 0, int lastPage = 0)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        qWarning("pdftotext is missing (Debian poppler-utils; scripts/setup.sh --test)");
        return {};
    }
    QStringList arguments
        = { QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8") };
    if (firstPage > 0)
        arguments << QStringLiteral("-f") << QString::number(firstPage) << QStringLiteral("-l")
                  << QString::number(lastPage);
    arguments << path << QStringLiteral("-");
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        lines << collapsed(line);
    return lines;
}

QFont memoFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace

class ProtocolDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void writtenAsUtf8WithCrLf()
    {
        const QString path = m_dir->filePath("p.txt");
        QVERIFY(WriteProtocolFile(path, { "Дата", "", "€ 😀", "" }));
        QCOMPARE(readBytes(path),
            QByteArray("\xEF\xBB\xBF"
                       "Дата\r\n\r\n€ 😀\r\n\r\n"));
        // An empty memo is an empty file.
        QVERIFY(WriteProtocolFile(path, { "" }));
        QCOMPARE(readBytes(path), QByteArray());
    }

    void writeThenReadGivesTheBlocksBack_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("worked protocol") << kWorkedProtocol;
        QTest::newRow("empty memo") << QStringList { "" };
        QTest::newRow("ends in a line break") << QStringList { "a", "" };
        QTest::newRow("empty lines") << QStringList { "", "", "a", "", "", "" };
        QTest::newRow("outside windows-1251")
            << QStringList { "€ 😀 ẞ 中文", "    1  01.01.2000  31.12.2000   +1.0:>  Error" };
        QTest::newRow("no-break space and tab") << QStringList { "a\u00A0b\tc", "\u2028" };
    }

    void writeThenReadGivesTheBlocksBack()
    {
        QFETCH(QStringList, blocks);
        const QString path = m_dir->filePath("p.txt");
        QVERIFY(WriteProtocolFile(path, blocks));
        QStringList read;
        QCOMPARE(ReadProtocolFile(path, read), ProtocolReadResult::Read);
        QCOMPARE(read, blocks);

        // And through the memo itself.
        QPlainTextEdit memo;
        SetProtocolMemoBlocks(&memo, read);
        QCOMPARE(ProtocolMemoBlocks(&memo), blocks);
    }

    void windows1251FilesAreRead()
    {
        const QString path = m_dir->filePath("old.txt");
        // "Дата1" and "РЕЗУЛЬТАТ" in Windows-1251, LF line ends.
        QVERIFY(writeBytes(path,
            "|\xC4\xE0\xF2\xE0"
            "1|\n\xD0\xC5\xC7\xD3\xCB\xDC\xD2\xC0\xD2 :>\n"));
        QStringList read;
        QCOMPARE(ReadProtocolFile(path, read), ProtocolReadResult::Read);
        QCOMPARE(read, (QStringList { "|Дата1|", "РЕЗУЛЬТАТ :>" }));
    }

    void refusedUnread_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<ProtocolReadResult>("result");
        QTest::addColumn<QString>("message");
        const QString missing = "Не удалось открыть файл %1: файл не найден.";
        const QString notRegular = "Не удалось открыть файл %1: это не обычный файл.";
        QTest::newRow("missing") << "missing" << ProtocolReadResult::Missing << missing;
        QTest::newRow("directory") << "directory" << ProtocolReadResult::NotRegular << notRegular;
#ifdef Q_OS_UNIX
        QTest::newRow("named pipe") << "fifo" << ProtocolReadResult::NotRegular << notRegular;
        QTest::newRow("link to a named pipe")
            << "link to fifo" << ProtocolReadResult::NotRegular << notRegular;
#endif
        // Devices on Windows in whatever folder, and the namespace of pipes; elsewhere a
        // missing file.
#ifdef Q_OS_WIN
        const auto device = ProtocolReadResult::NotRegular;
        const QString deviceMessage = notRegular;
#else
        const auto device = ProtocolReadResult::Missing;
        const QString deviceMessage = missing;
#endif
        QTest::newRow("device name NUL") << "NUL" << device << deviceMessage;
        QTest::newRow("device name CON with an extension") << "con.txt" << device << deviceMessage;
        QTest::newRow("device name COM1") << "COM1" << device << deviceMessage;
        QTest::newRow("a pipe by its device path") << "pipe" << device << deviceMessage;
        QTest::newRow("over 16 MiB") << "large" << ProtocolReadResult::TooLarge
                                     << "Не удалось открыть файл %1: файл больше 16 МБ.";
        QTest::newRow("16 MiB of line breaks")
            << "line breaks" << ProtocolReadResult::TooManyLines
            << "Не удалось открыть файл %1: в нём больше 100 000 строк.";
        QTest::newRow("100,001 lines") << "100001 lines" << ProtocolReadResult::TooManyLines
                                       << "Не удалось открыть файл %1: в нём больше 100 000 строк.";
        QTest::newRow("one line of 10 MB")
            << "10 MB line" << ProtocolReadResult::LineTooLong
            << "Не удалось открыть файл %1: в нём есть строка длиннее 64 КБ.";
        QTest::newRow("a line of 64 KiB and one byte")
            << "64 KiB + 1" << ProtocolReadResult::LineTooLong
            << "Не удалось открыть файл %1: в нём есть строка длиннее 64 КБ.";
    }

    void refusedUnread()
    {
        QFETCH(QString, kind);
        QFETCH(ProtocolReadResult, result);
        QFETCH(QString, message);
        QString path = m_dir->filePath("x.txt");
        if (kind == "NUL" || kind == "con.txt" || kind == "COM1") {
            path = m_dir->filePath(kind);
        } else if (kind == "pipe") {
            path = QStringLiteral("//./pipe/kalvix-protocol-test");
        } else if (kind == "directory") {
            QVERIFY(QDir(m_dir->path()).mkdir("x.txt"));
#ifdef Q_OS_UNIX
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "link to fifo") {
            const QString fifo = m_dir->filePath("fifo");
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(QFile::link(fifo, path));
#endif
        } else if (kind == "large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        } else if (kind == "line breaks") {
            QVERIFY(writeBytes(path, QByteArray(16 * 1024 * 1024, '\n')));
        } else if (kind == "100001 lines") {
            QVERIFY(writeBytes(path, QByteArray("a\r\n").repeated(100'001)));
        } else if (kind == "10 MB line") {
            QVERIFY(writeBytes(path, QByteArray(10'000'000, 'x')));
        } else if (kind == "64 KiB + 1") {
            QVERIFY(writeBytes(path, "a\r\n" + QByteArray(64 * 1024 + 1, 'x') + "\r\n"));
        }
        QStringList read = { "kept" };
        // Returns at once: a pipe is never opened, no line of a refused file is made.
        QCOMPARE(ReadProtocolFile(path, read), result);
        QCOMPARE(read, QStringList { "kept" });
        QCOMPARE(ProtocolReadMessage(path, result), message.arg(QDir::toNativeSeparators(path)));
    }

    // The largest files that are read: 16 MiB in 100,000 lines, a line of 64 KiB; and a
    // link to a file.
    void filesAtTheLimitsAndLinksAreRead()
    {
        const QString path = m_dir->filePath("big.txt");
        // 100,000 lines of 165 bytes and CR LF: 16,700,000 bytes, under 16 MiB.
        QVERIFY(writeBytes(path, (QByteArray(165, 'x') + "\r\n").repeated(100'000)));
        QStringList read;
        QCOMPARE(ReadProtocolFile(path, read), ProtocolReadResult::Read);
        QCOMPARE(read.size(), 100'000);
        QCOMPARE(read[99'999].size(), 165);

        QVERIFY(writeBytes(path, QByteArray(64 * 1024, 'x') + "\nb"));
        QCOMPARE(ReadProtocolFile(path, read), ProtocolReadResult::Read);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].size(), 64 * 1024);

#ifdef Q_OS_UNIX
        // (QFile::link makes a shell shortcut on Windows, a file of its own.)
        const QString small = m_dir->filePath("small.txt");
        QVERIFY(writeBytes(small, "a\r\nb\r\n"));
        QVERIFY(QFile::link(small, m_dir->filePath("link.txt")));
        QCOMPARE(ReadProtocolFile(m_dir->filePath("link.txt"), read), ProtocolReadResult::Read);
        QCOMPARE(read, (QStringList { "a", "b" }));
#endif
    }

    void writeFailuresSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("folder missing") << "missing/p.txt"
                                        << "папка не найдена";
        QTest::newRow("a directory of that name") << "dir.txt"
                                                  << "это папка";
#ifdef Q_OS_UNIX
        QTest::newRow("a named pipe of that name") << "fifo.txt"
                                                   << "это не обычный файл";
#endif
    }

    void writeFailuresSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        QVERIFY(QDir(m_dir->path()).mkdir("dir.txt"));
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath("fifo.txt")).constData(), 0600), 0);
#endif
        const QString path = m_dir->filePath(name);
        QVERIFY(!WriteProtocolFile(path, { "a" }));
        QCOMPARE(FileWriteMessage(path),
            QStringLiteral("Не удалось сохранить файл %1: %2.")
                .arg(QDir::toNativeSeparators(path), why));
        QVERIFY(!QFileInfo(m_dir->filePath("fifo.txt")).isFile()); // the pipe stays a pipe
    }

    void aFailedWriteLeavesTheOldFile()
    {
        // The name is taken by a directory: nothing can be written there.
        QVERIFY(!WriteProtocolFile(m_dir->filePath("missing/p.txt"), { "a" }));
        QVERIFY(QDir(m_dir->path()).mkdir("dir.txt"));
        QVERIFY(!WriteProtocolFile(m_dir->filePath("dir.txt"), { "a" }));
        QVERIFY(QFileInfo(m_dir->filePath("dir.txt")).isDir());
        QVERIFY(!WriteProtocolPdf(m_dir->filePath("dir.txt"), kWorkedProtocol, memoFont(), "x"));
        QVERIFY(QFileInfo(m_dir->filePath("dir.txt")).isDir());
    }

    void pdfShowsTitleDateAndEveryLine()
    {
        const QString path = m_dir->filePath("p.pdf");
        QVERIFY(WriteProtocolPdf(path, kWorkedProtocol, memoFont(), "05.03.1999"));
        QVERIFY(readBytes(path).startsWith("%PDF"));
        skipWithoutPdfReader();
        const QStringList text = pdfLines(path);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        QVERIFY2(text.contains("Расчет стажа"), qPrintable(text.join('\n')));
        QVERIFY2(text.contains("05.03.1999"), qPrintable(text.join('\n')));
        for (const QString &line : kWorkedProtocol)
            QVERIFY2(text.contains(collapsed(line)), qPrintable(line + "\n--\n" + text.join('\n')));
        // The lines stand in the memo's order, after the title and the date.
        qsizetype at = text.indexOf("05.03.1999");
        QVERIFY(text.indexOf("Расчет стажа") < at);
        for (const QString &line : kWorkedProtocol) {
            const qsizetype next = text.indexOf(collapsed(line));
            QVERIFY(next > at);
            at = next;
        }
    }

    void employeeTravelsInTheFile_data()
    {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("firstFileLine");
        QTest::addColumn<QString>("employeeBack");
        QTest::newRow("worked protocol with a name") << kWorkedProtocol << "Иванов И.И."
                                                     << "Сотрудник: Иванов И.И."
                                                     << "Иванов И.И.";
        QTest::newRow("no name, no line") << kWorkedProtocol << "" << kWorkedProtocol[0] << "";
        QTest::newRow("empty memo with a name") << QStringList { "" } << "Петров"
                                                << "Сотрудник: Петров"
                                                << "Петров";
        QTest::newRow("blanks and breaks in the name")
            << QStringList { "a", "" } << "  Сидоров \n Пётр\t "
            << "Сотрудник: Сидоров Пётр"
            << "Сидоров Пётр";
        QTest::newRow("memo begins like the employee line")
            << QStringList { "Сотрудник: из записки", "b" } << ""
            << "Сотрудник:"
            << "";
        QTest::newRow("name outside windows-1251") << QStringList { "a" } << "Ли 李 €"
                                                   << "Сотрудник: Ли 李 €"
                                                   << "Ли 李 €";
    }

    void employeeTravelsInTheFile()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QString, employee);
        const QString path = m_dir->filePath("p.txt");
        QVERIFY(WriteProtocolFile(path, ProtocolFileBlocks(blocks, employee)));
        QTEST(QString::fromUtf8(readBytes(path)).section(QStringLiteral("\r\n"), 0, 0),
            "firstFileLine");
        QStringList read;
        QCOMPARE(ReadProtocolFile(path, read), ProtocolReadResult::Read);
        QTEST(TakeProtocolEmployee(read), "employeeBack");
        QCOMPARE(read, blocks);
    }

    void employeeLineOfOtherFiles()
    {
        // Written by hand in Windows-1251: "Сотрудник: Иванов".
        const QString path = m_dir->filePath("old.txt");
        QVERIFY(writeBytes(path,
            "\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA\x3A\x20\xC8\xE2\xE0\xED\xEE\xE2\r\n"
            "    1  01.01.2001  31.12.2001   +1.0:>\r\n"));
        QStringList read;
        QCOMPARE(ReadProtocolFile(path, read), ProtocolReadResult::Read);
        QCOMPARE(TakeProtocolEmployee(read), QStringLiteral("Иванов"));
        QCOMPARE(read, QStringList { "    1  01.01.2001  31.12.2001   +1.0:>" });

        // Only the first line is the employee's; one further down is the memo's own.
        QStringList lines = { "|x", "Сотрудник: Петров" };
        QCOMPARE(TakeProtocolEmployee(lines), QString());
        QCOMPARE(lines, (QStringList { "|x", "Сотрудник: Петров" }));
        // The employee line alone: an empty memo.
        lines = QStringList { "Сотрудник: Петров" };
        QCOMPARE(TakeProtocolEmployee(lines), QStringLiteral("Петров"));
        QCOMPARE(lines, QStringList { "" });
    }

    void titleAndFileNames_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("no name") << ""
                                 << "Расчет стажа"
                                 << "";
        QTest::newRow("blanks only") << "  \t "
                                     << "Расчет стажа"
                                     << "";
        QTest::newRow("full name") << " Иванов  Иван Иванович "
                                   << "Расчет стажа — Иванов Иван Иванович"
                                   << "Стаж Иванов Иван Иванович.txt";
        QTest::newRow("initials") << "Иванов И.И."
                                  << "Расчет стажа — Иванов И.И."
                                  << "Стаж Иванов И.И.txt";
        QTest::newRow("characters no file name holds") << "a\\b/c:d*e?f\"g<h>i|j"
                                                       << "Расчет стажа — a\\b/c:d*e?f\"g<h>i|j"
                                                       << "Стаж a_b_c_d_e_f_g_h_i_j.txt";
        QTest::newRow("dots and blanks at the end") << "Петров . ."
                                                    << "Расчет стажа — Петров . ."
                                                    << "Стаж Петров.txt";
    }

    void titleAndFileNames()
    {
        QFETCH(QString, employee);
        QTEST(ProtocolTitle(employee), "title");
        QTEST(EmployeeFileName(employee, QStringLiteral(".txt")), "fileName");
    }

    void pdfClosesWithTheOfficialTotalAndASignature()
    {
        const QString path = m_dir->filePath("clerk.pdf");
        QVERIFY(WriteProtocolPdf(path, kClerkProtocol, memoFont(), "05.03.1999", "Иванов И.И."));
        skipWithoutPdfReader();
        const QStringList text = pdfLines(path);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        QCOMPARE(text.first(), QStringLiteral("Расчет стажа — Иванов И.И."));
        // The closing sentences wrap where the font puts them: read as one text.
        const qsizetype last = text.indexOf(collapsed(kClerkProtocol.last()));
        QVERIFY2(last > 0, qPrintable(text.join('\n')));
        const QString closing = collapsed(text.mid(last + 1).join(u' '));
        QVERIFY2(closing.startsWith(QStringLiteral(
                     "Стаж по правилам подсчета страхового стажа: 2 г. 0 мес. 0 дн. (периоды в "
                     "календарном порядке, каждые 30 дней — месяц, каждые 12 месяцев — год). "
                     "Пособие по временной нетрудоспособности: 60 % среднего заработка (стаж 1 "
                     "г. 6 мес. 0 дн., каждый период один раз; ст. 7 Федерального закона № "
                     "255-ФЗ). Расчет произвел: ____________________ /____________/ 05.03.1999")),
            qPrintable(closing));

        // A protocol without periods closes with zeros, and without a name the title is the
        // plain one.
        QVERIFY(WriteProtocolPdf(path, kClerkProtocol.mid(0, 2), memoFont(), "05.03.1999"));
        const QStringList empty = pdfLines(path);
        QCOMPARE(empty.first(), QStringLiteral("Расчет стажа"));
        QVERIFY2(collapsed(empty.join(u' ')).contains(QStringLiteral("стажа: 0 г. 0 мес. 0 дн.")),
            qPrintable(empty.join('\n')));
    }

    void longLinesAreNotCut()
    {
        // A hand-typed remark far wider than the page, and a protocol over several pages.
        QStringList lines = kWorkedProtocol;
        QString wide;
        for (int i = 0; i < 16; ++i)
            wide += QStringLiteral("слово%1 ").arg(i, 2, 10, QLatin1Char('0'));
        lines << wide.trimmed();
        for (int i = 4; i <= 150; ++i)
            lines << QStringLiteral("%1  01.01.2000  31.12.2000   +1.0:>").arg(i, 5);
        const QString path = m_dir->filePath("long.pdf");
        QVERIFY(WriteProtocolPdf(path, lines, memoFont(), "05.03.1999"));
        skipWithoutPdfReader();
        const QStringList text = pdfLines(path);
        QVERIFY2(text.contains(collapsed(wide)), qPrintable(text.join('\n')));
        QVERIFY(text.contains(collapsed(lines.last())));
        // Page numbers: the second page carries its own.
        const QStringList second = pdfLines(path, 2, 2);
        QVERIFY2(second.contains("2"), qPrintable(second.join('\n')));
    }

private:
    // pdftotext is a Linux tool, which a Windows test under Wine cannot start; there the
    // PDF is written and checked as far as without it.
    void skipWithoutPdfReader()
    {
#ifdef Q_OS_WIN
        // Wine may start the Linux tool, but hands it a Windows path it cannot open.
        QSKIP("no pdftotext here to read the PDF back");
#endif
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

KALVIX_TEST_MAIN(QApplication, ProtocolDocumentTest)

#include "ProtocolDocumentTest.moc"
