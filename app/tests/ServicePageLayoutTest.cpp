// The "Стаж" page at the window's start size, and the totals its paper and files carry,
// through its real widgets.

#include "Form1.h"
#include "PdfText.h"
#include "RadioGroup.h"
#include "ServicePage.h"
#include "WindowTest.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// Whether a user sees the whole of a block of the memo: its line lies inside the viewport.
bool blockInView(const QPlainTextEdit *memo, int blockNumber)
{
    const QTextBlock block = memo->document()->findBlockByNumber(blockNumber);
    if (!block.isValid())
        return false;
    QTextCursor start(block);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    const QRect view = memo->viewport()->rect();
    return view.contains(memo->cursorRect(start)) && view.contains(memo->cursorRect(end));
}

// The number of the memo's first block that holds text, -1 when none does.
int blockHolding(const QPlainTextEdit *memo, const QString &text)
{
    const QTextCursor found = memo->document()->find(text);
    return found.isNull() ? -1 : found.block().blockNumber();
}

// Whether widget is shown whole inside the window and clear of the memo.
bool shownBesideTheMemo(const QWidget *widget, const QWidget *memo)
{
    const QWidget *window = widget->window();
    const QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRect memoRect(memo->mapTo(window, QPoint(0, 0)), memo->size());
    return widget->isVisible() && window->rect().contains(rect) && !rect.intersects(memoRect);
}

// A PDF's text, runs of white space as one blank (where a sentence wraps depends on the
// font).
[[maybe_unused]] QString pdfText(const QString &path)
{
    return PdfText(path).simplified();
}

} // namespace

class ServicePageLayoutTest : public QObject
{
    Q_OBJECT

private:
    QPlainTextEdit *memo() const { return control<QPlainTextEdit>(m_form, "Memo1"); }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(m_form, name); }

    void enter(const QString &start, const QString &end)
    {
        QVERIFY(ActivateWindow(m_form.get()));
        for (auto [field, text] :
            { std::pair { edit("EditDate1"), start }, { edit("EditDate2"), end } }) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(edit("EditDate2"), Qt::Key_Return);
    }

    void total() { QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(3);
        QTest::qWait(10);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    // Two concurrent jobs and a third one after them, as a clerk enters them, at the size
    // the window opens with: the protocol, its result, the figures, the warning and the
    // employee are all there to read without resizing anything.
    void protocolReadableAtTheStartSize()
    {
        BoxAnswerer boxes;
        QCOMPARE(m_form->size(), QSize(kStartWidth, kStartHeight));
        enter("01.01.2020", "31.12.2020");
        enter("01.06.2020", "31.05.2021");
        enter("01.06.2021", "31.12.2026");
        edit("EditEmployee")->setText(QStringLiteral("Иванова Анна Петровна"));
        total();
        QVERIFY(boxes.boxes().empty());

        // The totals leave the periods and the result in view.
        for (const char *text :
            { "    1  01.01.2020", "    2  01.06.2020", "    3  01.06.2021", "РЕЗУЛЬТАТ :>" }) {
            const int block = blockHolding(memo(), QString::fromUtf8(text));
            QVERIFY2(block >= 0, text);
            QVERIFY2(blockInView(memo(), block), text);
        }
        // From its head on, the fifth line (the third period) is in view as well.
        memo()->verticalScrollBar()->setValue(0);
        QTest::qWait(10);
        QCOMPARE(memo()->document()->findBlockByNumber(4).text().left(17),
            QStringLiteral("    3  01.06.2021"));
        QVERIFY(blockInView(memo(), 4));

        for (const char *name : { "EditCDays", "EditYMD", "EditOfficialYMD", "EditSickPay",
                 "EditEmployee", "EditDate1", "EditDate2" })
            QVERIFY2(shownBesideTheMemo(edit(name), memo()), name);
        // The warning: one line beside the figures, its whole text in its hint.
        auto *warning = child<QLabel>(m_form.get(), "LabelOverlapWarning");
        QVERIFY(shownBesideTheMemo(warning, memo()));
        QVERIFY(warning->text().startsWith(QStringLiteral("Периоды 1 и 2 пересекаются")));
        QCOMPARE(warning->toolTip(), warning->text());
        QCOMPARE(warning->height(), warning->sizeHint().height());
        QCOMPARE(warning->parentWidget(), edit("EditOfficialYMD")->parentWidget());
        QCOMPARE(m_form->size(), QSize(kStartWidth, kStartHeight));
    }

    // A long warning never widens the window: it is cut to its room.
    void longWarningKeepsTheWindowsWidth()
    {
        BoxAnswerer boxes;
        for (int year = 2000; year < 2006; ++year)
            enter(QStringLiteral("01.01.%1").arg(year), QStringLiteral("31.12.%1").arg(year + 1));
        total();
        auto *warning = child<QLabel>(m_form.get(), "LabelOverlapWarning");
        QVERIFY(warning->isVisible());
        QVERIFY(warning->fontMetrics().horizontalAdvance(warning->text()) > warning->width());
        QCOMPARE(m_form->size(), QSize(kStartWidth, kStartHeight));
        QVERIFY(m_form->minimumSizeHint().width() <= kStartWidth);
    }

    // A period entered after "Расчет": the paper and the file carry the totals of every
    // line, and the page shows the same ones.
    void paperIsTotalledFirst_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("save") << "NSaveProtocol";
        QTest::newRow("PDF") << "NExportPdf";
        QTest::newRow("print") << "NPrintProtocol";
    }

    void paperIsTotalledFirst()
    {
        QFETCH(QString, action);
        BoxAnswerer boxes;
        enter("01.01.2020", "31.12.2020");
        total();
        QCOMPARE(edit("EditCDays")->text(), QStringLiteral("366"));
        enter("01.01.2021", "31.12.2021");
        QVERIFY(!m_form->servicePage().TotalsAreCurrent());

        const QString path = m_fixture->filePath(action == "NExportPdf" ? "p.pdf" : "p.txt");
        m_form->servicePage().FAskProtocolFileName
            = [&path](ProtocolFileKind, const QString &) { return path; };
        QVERIFY(ActivateWindow(m_form.get()));
        control<QAction>(m_form, action.toLatin1().constData())->trigger();
        // The print preview was closed unprinted by the answerer; nothing else was shown.
        QCOMPARE(boxes.boxes().size(), std::size_t(action == "NPrintProtocol" ? 1 : 0));

        // 366 + 365 days, the official two years.
        QCOMPARE(edit("EditCDays")->text(), QStringLiteral("731"));
        QCOMPARE(edit("EditOfficialYMD")->text(), QStringLiteral("2 г. 0 мес. 0 дн."));
        QVERIFY(m_form->servicePage().TotalsAreCurrent());
        const QStringList lines = memo()->toPlainText().split(u'\n');
        QCOMPARE(lines.filter(QStringLiteral("РЕЗУЛЬТАТ")).size(), 1);
        QVERIFY(
            lines.filter(QStringLiteral("РЕЗУЛЬТАТ")).front().contains(QStringLiteral(" 731 ")));
        if (action == "NSaveProtocol") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll())
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                memo()->toPlainText() + u'\n');
            QVERIFY(!memo()->document()->isModified());
        }
#ifndef Q_OS_WIN // pdftotext, a Linux tool, cannot open a Windows path under Wine
        if (action == "NExportPdf") {
            const QString printed = pdfText(path);
            QVERIFY2(printed.contains(QStringLiteral("РЕЗУЛЬТАТ :> 731")), qPrintable(printed));
            QVERIFY2(printed.contains(QStringLiteral("страхового стажа: 2 г. 0 мес. 0 дн.")),
                qPrintable(printed));
        }
#endif
    }

    // Totals that are current stay as they are: nothing is rewritten, nothing becomes a
    // change to save; a cancelled dialog totals nothing, nor is a protocol of no period
    // given a result.
    void currentTotalsAreLeftAlone()
    {
        BoxAnswerer boxes;
        const QString head = memo()->toPlainText();
        m_form->servicePage().FAskProtocolFileName = [this](ProtocolFileKind, const QString &) {
            return m_fixture->filePath("empty.txt");
        };
        control<QAction>(m_form, "NSaveProtocol")->trigger();
        QCOMPARE(memo()->toPlainText(), head);
        QCOMPARE(edit("EditCDays")->text(), QString());

        enter("01.01.2020", "31.12.2020");
        QString answer;
        m_form->servicePage().FAskProtocolFileName
            = [&answer](ProtocolFileKind, const QString &) { return answer; };
        control<QAction>(m_form, "NExportPdf")->trigger();
        QCOMPARE(edit("EditCDays")->text(), QString());
        QVERIFY(!memo()->toPlainText().contains(QStringLiteral("РЕЗУЛЬТАТ")));

        total();
        answer = m_fixture->filePath("saved.txt");
        control<QAction>(m_form, "NSaveProtocol")->trigger();
        const QString saved = memo()->toPlainText();
        const int undoSteps = memo()->document()->availableUndoSteps();
        answer = m_fixture->filePath("saved.pdf");
        control<QAction>(m_form, "NExportPdf")->trigger();
        QCOMPARE(memo()->toPlainText(), saved);
        QCOMPARE(memo()->document()->availableUndoSteps(), undoSteps);
        QVERIFY(!memo()->document()->isModified());

        // Opened again, the fields are behind the totalled lines: brought up to date, the
        // lines stay and the protocol is still saved.
        control<QPushButton>(m_form, "BitBtn10")->click();
        answer = m_fixture->filePath("saved.txt");
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QCOMPARE(edit("EditOfficialYMD")->text(), QString());
        control<QAction>(m_form, "NExportPdf")->trigger();
        QCOMPARE(memo()->toPlainText(), saved);
        QCOMPARE(edit("EditCDays")->text(), QStringLiteral("366"));
        QCOMPARE(edit("EditOfficialYMD")->text(), QStringLiteral("1 г. 0 мес. 0 дн."));
        QVERIFY(!memo()->document()->isModified());
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(ServicePageLayoutTest)

#include "ServicePageLayoutTest.moc"
