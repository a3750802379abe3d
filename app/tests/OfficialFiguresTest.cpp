// The "Стаж" page through its real widgets, reached by their object names: the official
// figures counting a stretch of time once, the benefit's six-month floor, which figure is
// which, and a protocol opened from the memo's own menu, drawn whole. Also the pop-up menus'
// rule that a chosen item runs only after its menu has closed.

#include "Application.h"
#include "Cp1251Codec.h"
#include "PopupMenu.h"
#include "ProtocolMemo.h"
#include "ProtocolOfficial.h"
#include "WindowTest.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

const QString kHead = QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней");
const QString kRule = QStringLiteral("|----+-----------+-----------+------+--------+-------------");
// 40 bytes in UTF-8, 21 in Windows-1251: an ordinary full name.
const QString kEmployee = QStringLiteral("Иванова Анна Петровна");

// Three calendar years, 365 + 366 + 365 days; officially 3 years.
const QStringList kThreePeriods = {
    QStringLiteral("    1  01.01.2003  31.12.2003   +1.0:>"),
    QStringLiteral("    2  01.01.2004  31.12.2004   +1.0:>"),
    QStringLiteral("    3  01.01.2005  31.12.2005   +1.0:>"),
};

// Whether a menu is inside its handling of a mouse release or a key press: the watch
// delivers those events to the menu itself, so it knows when the handling has returned.
class MenuEventWatch : public QObject
{
public:
    explicit MenuEventWatch(QMenu *menu) { menu->installEventFilter(this); }
    bool inside() const { return m_inside; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_inside
            || (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::KeyPress))
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        return true;
    }

private:
    bool m_inside = false;
};

// What a modal dialog showed while a test answered it.
struct Seen
{
    QString kind; // "file dialog" or the box's caption
    QString text; // the dialog's title or the box's text
    bool insideMenuEvent = false; // shown from inside the menu's mouse release or key press
};

// Answers the dialogs of an opening or saving as a clerk would: the file dialog with a path
// typed into it, a box by its OK button, by the mouse or by the Return key. Before it answers
// a file dialog it deletes the memo's menu if that still exists, as a platform's nested event
// loop may do; a menu still on the stack would then be returned into after it was freed.
class DialogAnswerer
{
public:
    DialogAnswerer(QWidget *window, QString path, bool boxByKey)
        : m_window(window)
        , m_path(std::move(path))
        , m_boxByKey(boxByKey)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    const std::vector<Seen> &seen() const { return m_seen; }
    bool menuWasThere() const { return m_menuWasThere; }
    void watch(const MenuEventWatch *menuEvents) { m_menuEvents = menuEvents; }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answering)
            return;
        m_answering = modal;
        const bool insideMenuEvent = m_menuEvents && m_menuEvents->inside();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            m_seen.push_back(
                { QStringLiteral("file dialog"), dialog->windowTitle(), insideMenuEvent });
            if (QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("Memo1Menu"))) {
                m_menuWasThere = true;
                delete menu;
            }
            dialog->selectFile(m_path);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept() checks the name
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_seen.push_back({ box->windowTitle(), box->text(), insideMenuEvent });
            if (m_boxByKey)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            m_seen.push_back({ QStringLiteral("dialog"), other->windowTitle() });
            other->reject();
        }
    }

    QWidget *m_window;
    QString m_path;
    bool m_boxByKey;
    QPointer<QWidget> m_answering;
    QTimer m_timer;
    std::vector<Seen> m_seen;
    bool m_menuWasThere = false;
    const MenuEventWatch *m_menuEvents = nullptr;
};

QByteArray crLf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

class OfficialFiguresTest : public QObject
{
    Q_OBJECT

private:
    template <typename T> T *named(const char *name)
    {
        return child<T>(m_form.get(), QString::fromLatin1(name));
    }
    QPlainTextEdit *memo() { return named<QPlainTextEdit>("Memo1"); }

    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // One added period as a user enters it: both dates typed, Enter in the end date.
    void enter(const QString &start, const QString &end)
    {
        QVERIFY(ActivateWindow(m_form.get()));
        type(named<QLineEdit>("EditDate1"), start);
        type(named<QLineEdit>("EditDate2"), end);
        QTest::keyClick(named<QLineEdit>("EditDate2"), Qt::Key_Return);
    }

    // Types text at the end of the memo as a paste would.
    void appendByHand(const QString &text)
    {
        QTextCursor cursor(memo()->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        memo()->setTextCursor(cursor);
        memo()->ensureCursorVisible();
    }

    void computeTotals() { QTest::mouseClick(named<QPushButton>("BitBtn9"), Qt::LeftButton); }

    // The memo's own menu, opened by a right-click in its text, as the active pop-up.
    QMenu *openMemoMenu()
    {
        QWidget *viewport = memo()->viewport();
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(viewport, &event);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    static QAction *item(QMenu *menu, const char *name)
    {
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String(name))
                return action;
        }
        return nullptr;
    }

    // Chooses the item as a user does: the mouse moved onto it and clicked, or the arrow keys
    // down to it and Return. The events go to the menu's window, as the platform's do, so
    // they pass the window's own handling that a freed menu would be returned into.
    static void choose(QMenu *menu, QAction *action, bool byKey)
    {
        QWindow *window = menu->windowHandle();
        QVERIFY(window);
        if (byKey) {
            for (int i = 0; menu->activeAction() != action && i < menu->actions().size(); ++i)
                QTest::keyClick(window, Qt::Key_Down);
            QCOMPARE(menu->activeAction(), action);
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            const QPoint centre = menu->actionGeometry(action).center();
            QTest::mouseMove(window, centre);
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        }
    }

    // Every line of the memo is a block of its own, laid out one under another: no two rows
    // share a place; just opened, the first shows at the top.
    void expectEveryLineDrawn(const QStringList &lines, bool justOpened)
    {
        QCOMPARE(ProtocolMemoLines(memo()), lines);
        memo()->viewport()->grab(); // a paint, as the screen gets one
        QTextBlock block = memo()->document()->begin();
        int previousTop = 0;
        int step = 0;
        for (int i = 0; i < lines.size(); ++i, block = block.next()) {
            QVERIFY(block.isValid());
            QVERIFY2(block.isVisible(), qPrintable(block.text()));
            QCOMPARE(block.layout()->lineCount(), 1);
            const int top = memo()->cursorRect(QTextCursor(block)).top();
            if (i == 0) {
                QVERIFY(!justOpened
                    || memo()->viewport()->rect().contains(memo()->cursorRect(QTextCursor(block))));
            } else if (i == 1) {
                step = top - previousTop;
                QVERIFY2(step > 0, qPrintable(block.text()));
            } else {
                QVERIFY2(top - previousTop == step, qPrintable(block.text()));
            }
            previousTop = top;
        }
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QDir::setCurrent(m_fixture->path());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        named<QTabWidget>("TN1")->setCurrentIndex(3);
    }

    void cleanup()
    {
        // The window may ask about an unsaved protocol as it closes.
        BoxAnswerer boxes(QMessageBox::No);
        m_form.reset();
        m_fixture.reset();
    }

    void officialFigures_data()
    {
        QTest::addColumn<QStringList>("periods"); // start and end of each added period
        QTest::addColumn<QString>("days"); // the protocol's own total, every line counted
        QTest::addColumn<QString>("official");
        QTest::addColumn<QString>("sickPay");
        QTest::addColumn<bool>("overlap");
        // 1461 days each (2024 a leap year), both lines in the protocol's own total; one
        // stretch of 4 years officially.
        QTest::newRow("two concurrent jobs")
            << QStringList { "01.01.2023", "31.12.2026", "01.01.2023", "31.12.2026" } << "2922"
            << "4 г. 0 мес. 0 дн."
            << "60 %" << true;
        // 366 + 365 days; one stretch 01.01.2020-31.05.2021.
        QTest::newRow("a year and five months")
            << QStringList { "01.01.2020", "31.12.2020", "01.06.2020", "31.05.2021" } << "731"
            << "1 г. 5 мес. 0 дн."
            << "60 %" << true;
        // 31 + 30 + 31 + 30 + 31 + 29 days.
        QTest::newRow("five months twenty-nine days")
            << QStringList { "01.03.2026", "29.08.2026" } << "182"
            << "0 г. 5 мес. 29 дн."
            << "не выше МРОТ" << false;
        QTest::newRow("six months") << QStringList { "01.03.2026", "31.08.2026" } << "184"
                                    << "0 г. 6 мес. 0 дн."
                                    << "60 %" << false;
        // Touching, not sharing: each on its own as before.
        QTest::newRow("two years one after the other")
            << QStringList { "01.01.2023", "31.12.2023", "01.01.2024", "31.12.2024" } << "731"
            << "2 г. 0 мес. 0 дн."
            << "60 %" << false;
    }

    void officialFigures()
    {
        QFETCH(QStringList, periods);
        QFETCH(QString, sickPay);
        BoxAnswerer boxes;
        for (qsizetype i = 0; i + 1 < periods.size(); i += 2)
            enter(periods[i], periods[i + 1]);
        computeTotals();
        QTEST(named<QLineEdit>("EditCDays")->text(), "days");
        QTEST(named<QLineEdit>("EditOfficialYMD")->text(), "official");
        QLineEdit *sickPayField = named<QLineEdit>("EditSickPay");
        QCOMPARE(sickPayField->text(), sickPay);
        // Whole, not cut at the field's edge: the text and the 2 pixels QLineEdit keeps on
        // each side of it fit inside the frame.
        const int frame = sickPayField->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        QVERIFY(sickPayField->fontMetrics().horizontalAdvance(sickPay) + 2 * 2
            <= sickPayField->width() - 2 * frame);
        QTEST(!named<QLabel>("LabelOverlapWarning")->isHidden(), "overlap");
        QVERIFY(boxes.boxes().empty());

        // The printed protocol and its PDF close with the same figures.
        const QStringList closing = ProtocolClosingLines(
            OfficialTextsOf(ProtocolMemoLines(memo())), QStringLiteral("18.12.2026"));
        QVERIFY(closing.join(u'\n').contains(
            QStringLiteral("страхового стажа: ") + named<QLineEdit>("EditOfficialYMD")->text()));
        const QString benefit = closing.filter(QStringLiteral("нетрудоспособности")).join(u' ');
        if (sickPay == QStringLiteral("не выше МРОТ")) {
            QVERIFY2(benefit.contains(QStringLiteral("не выше минимального размера оплаты труда за "
                                                     "полный календарный месяц")),
                qPrintable(benefit));
            QVERIFY2(benefit.contains(QStringLiteral("менее 6 месяцев")), qPrintable(benefit));
            QVERIFY2(!benefit.contains(u'%'), qPrintable(benefit));
        } else {
            QVERIFY2(benefit.contains(sickPay + QStringLiteral(" среднего заработка")),
                qPrintable(benefit));
        }
    }

    void hintsSayWhichFigureIsWhich()
    {
        const QString official = named<QLineEdit>("EditOfficialYMD")->toolTip();
        for (const char *part :
            { "официальные документы", "30 дней", "1/0/1", "Годы/Месяцы/Дни", "один раз" })
            QVERIFY2(official.contains(QString::fromUtf8(part)), part);
        const QString sickPay = named<QLineEdit>("EditSickPay")->toolTip();
        for (const char *part : { "менее 6 месяцев", "не выше МРОТ", "за полный календарный месяц",
                 "60 %", "80 %", "100 %", "255-ФЗ" })
            QVERIFY2(sickPay.contains(QString::fromUtf8(part)), part);
    }

    void openedProtocolIsDrawnWhole_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: the program saves its own first
        QTest::addColumn<bool>("menuByKey");
        QTest::addColumn<bool>("boxByKey");
        const QStringList lines = QStringList { kHead, kRule } + kThreePeriods;
        const QByteArray utf8
            = crLf(QStringList { QStringLiteral("Сотрудник: ") + kEmployee } + lines);
        QTest::newRow("utf-8 with the employee, box by mouse") << utf8 << false << false;
        QTest::newRow("utf-8 with the employee, by keys") << utf8 << true << true;
        Cp1251Codec codec;
        const std::string cp1251 = codec.encode(QString::fromUtf8(utf8));
        QTest::newRow("windows-1251, box by key")
            << QByteArray(cp1251.data(), static_cast<qsizetype>(cp1251.size())) << false << true;
        QTest::newRow("the program's own file") << QByteArray() << false << false;
    }

    void openedProtocolIsDrawnWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, menuByKey);
        QFETCH(bool, boxByKey);
        const QString path = m_fixture->filePath(QStringLiteral("Стаж ") + kEmployee + ".txt");
        QStringList expected = QStringList { kHead, kRule } + kThreePeriods;
        if (file.isEmpty()) {
            // Entered, totalled and saved by the program: the computed lines and the result
            // block are the file's.
            for (int year = 2003; year <= 2005; ++year)
                enter(QStringLiteral("01.01.%1").arg(year), QStringLiteral("31.12.%1").arg(year));
            named<QLineEdit>("EditEmployee")->setText(kEmployee);
            computeTotals();
            expected = ProtocolMemoLines(memo());
            QCOMPARE(expected.size(), 7);
            {
                DialogAnswerer save(m_form.get(), path, false);
                QVERIFY(ActivateWindow(m_form.get()));
                QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
                QCOMPARE(save.seen().size(), std::size_t(1));
                QCOMPARE(save.seen()[0].text, QStringLiteral("Сохранить протокол"));
            }
            QVERIFY(QFile::exists(path));
            BoxAnswerer boxes;
            QTest::mouseClick(named<QPushButton>("BitBtn10"), Qt::LeftButton); // cleared
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(named<QLineEdit>("EditEmployee")->text(), QString());
        } else {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(file), file.size());
        }

        // An unsaved protocol of its own, longer than the memo shows and scrolled to its
        // end and to its right, replaced from the memo's menu.
        for (int year = 2010; year < 2020; ++year)
            enter(QStringLiteral("01.01.%1").arg(year), QStringLiteral("31.12.%1").arg(year));
        QVERIFY(memo()->document()->isModified());
        appendByHand(
            QStringLiteral("\nПримечание, длиннее любой строки протокола: ") + QString(80, u'—'));
        memo()->horizontalScrollBar()->setValue(memo()->horizontalScrollBar()->maximum());
        QVERIFY(memo()->verticalScrollBar()->value() > 0);
        QVERIFY(memo()->horizontalScrollBar()->value() > 0);
        QMenu *menu = openMemoMenu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("Memo1Menu"));
        QAction *open = item(menu, "NOpenProtocol");
        QVERIFY(open);
        DialogAnswerer answers(m_form.get(), path, boxByKey);
        const MenuEventWatch menuEvents(menu);
        answers.watch(&menuEvents);
        choose(menu, open, menuByKey);
        QTRY_COMPARE_WITH_TIMEOUT(answers.seen().size(), std::size_t(2), 10000);
        // The item ran once the menu's event had returned, not inside it.
        QVERIFY(!answers.seen()[0].insideMenuEvent);
        QVERIFY(!answers.seen()[1].insideMenuEvent);
        QTRY_VERIFY(!memo()->document()->isModified());
        QCOMPARE(answers.seen()[0].kind, QStringLiteral("file dialog"));
        QCOMPARE(answers.seen()[0].text, QStringLiteral("Открыть протокол"));
        QCOMPARE(answers.seen()[1].kind, QStringLiteral("Confirm"));
        QCOMPARE(answers.seen()[1].text, QStringLiteral("Заменить текущий протокол?"));
        // The menu had closed and its event had returned; kept only for its item, it could
        // go during the dialog without harm.
        QVERIFY(answers.menuWasThere());
        QVERIFY(!m_form->findChild<QMenu *>(QStringLiteral("Memo1Menu")));

        QCOMPARE(named<QLineEdit>("EditEmployee")->text(), kEmployee);
        expectEveryLineDrawn(expected, true);
        computeTotals();
        QCOMPARE(named<QLineEdit>("EditCDays")->text(), QStringLiteral("1096"));
        QCOMPARE(named<QLineEdit>("EditOfficialYMD")->text(), QStringLiteral("3 г. 0 мес. 0 дн."));
        QCOMPARE(named<QLineEdit>("EditSickPay")->text(), QStringLiteral("60 %"));
        QVERIFY(named<QLabel>("LabelOverlapWarning")->isHidden());
        expectEveryLineDrawn(ProtocolMemoLines(memo()), false);
        QCOMPARE(ProtocolMemoLines(memo()).size(), 7);
    }

    // The rule of every pop-up menu of ours, on a menu of its own: a chosen item runs after
    // the menu's event has returned; a menu that deletes itself on close lives until then;
    // the item's shortcut and trigger() still run it at once.
    void chosenItemRunsAfterTheMenu_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("deleteOnClose");
        QTest::newRow("mouse") << false << false;
        QTest::newRow("mouse, deleted on close") << false << true;
        QTest::newRow("return key, deleted on close") << true << true;
    }

    void chosenItemRunsAfterTheMenu()
    {
        QFETCH(bool, byKey);
        QFETCH(bool, deleteOnClose);
        QPointer<TPopupMenu> menu = new TPopupMenu(m_form.get());
        menu->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        QAction *first = menu->addItem(QStringLiteral("First"), QStringLiteral("Первый"),
            QKeySequence(), { m_form.get() }, Qt::WindowShortcut);
        QAction *chosen = menu->addItem(QStringLiteral("Chosen"), QStringLiteral("Выбранный"),
            QKeySequence(Qt::CTRL | Qt::Key_J), { m_form.get() }, Qt::WindowShortcut);
        const MenuEventWatch menuEvents(menu);
        int runs = 0;
        bool menuAliveWhenRun = false;
        bool menuShownWhenRun = true;
        bool insideMenuEvent = true;
        connect(chosen, &QAction::triggered, this, [&] {
            ++runs;
            menuAliveWhenRun = !menu.isNull();
            menuShownWhenRun = menu && menu->isVisible();
            insideMenuEvent = menuEvents.inside();
        });
        int firstRuns = 0;
        connect(first, &QAction::triggered, this, [&] { ++firstRuns; });

        QVERIFY(ActivateWindow(m_form.get()));
        menu->popup(m_form->mapToGlobal(QPoint(30, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        choose(menu, chosen, byKey);
        QTRY_COMPARE(runs, 1);
        QVERIFY(!insideMenuEvent);
        QVERIFY(menuAliveWhenRun); // kept for the item even when it deletes itself on close
        QVERIFY(!menuShownWhenRun);
        if (deleteOnClose)
            QTRY_VERIFY(menu.isNull());
        else
            QVERIFY(!menu.isNull());
        QCOMPARE(firstRuns, 0);

        if (menu) {
            chosen->trigger();
            QCOMPARE(runs, 2);
            QVERIFY(ActivateWindow(m_form.get()));
            QTest::keyClick(m_form.get(), Qt::Key_J, Qt::ControlModifier);
            QCOMPARE(runs, 3);
            // Closed without a choice: nothing runs, a self-deleting menu goes as before.
            menu->setAttribute(Qt::WA_DeleteOnClose, true);
            menu->popup(m_form->mapToGlobal(QPoint(30, 30)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(menu.isNull());
            QCOMPARE(runs, 3);
            QCOMPARE(firstRuns, 0);
        }
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(OfficialFiguresTest)

#include "OfficialFiguresTest.moc"
