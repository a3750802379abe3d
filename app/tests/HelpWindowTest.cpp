// The help window: F1 and "Справка (F1)" open it at the shown page's section, it is never
// modal and keeps nothing between openings, and its text names every action of every menu
// of the window, so the two cannot drift apart.

#include "HelpWindow.h"
#include "Application.h"
#include "PopupMenu.h"
#include "WindowTest.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <map>
#include <set>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

THelpWindow *helpWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("HelpWindow") && widget->isVisible())
            return qobject_cast<THelpWindow *>(widget);
    }
    return nullptr;
}

// The help text's lists of actions, by the menu's objectName: the bold caption that opens
// each item of a list marked class="menu".
std::map<QString, QStringList> helpMenuLists()
{
    QFile file(QStringLiteral(":/kalvix/help/help.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no help text");
    const QString html = QString::fromUtf8(file.readAll());
    std::map<QString, QStringList> lists;
    static const QRegularExpression list(
        QStringLiteral("<ul class=\"menu\" id=\"menu-(\\w+)\">(.*?)</ul>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item(
        QStringLiteral("<li><b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto lists_ = list.globalMatch(html); lists_.hasNext();) {
        const QRegularExpressionMatch menu = lists_.next();
        QStringList &captions = lists[menu.captured(1)];
        for (auto items = item.globalMatch(menu.captured(2)); items.hasNext();)
            captions << QTextDocumentFragment::fromHtml(items.next().captured(1)).toPlainText();
    }
    return lists;
}

// The block of the help text that holds exactly text.
QTextBlock blockOf(const THelpWindow *help, const QString &text)
{
    for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

bool isInView(THelpWindow *help, const QTextBlock &block)
{
    QTextCursor cursor(block);
    return help->viewport()->rect().contains(help->cursorRect(cursor).center());
}

} // namespace

class HelpWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(2026, 3, 5));
        QVERIFY(m_fixture->isValid());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void opensAtTheShownPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("heading");
        const struct
        {
            int page;
            const char *anchor;
            QString heading;
        } pages[] = {
            { 0, "calc", QStringLiteral("Страница «Вычисления»") },
            { 1, "calendar", QStringLiteral("Страница «Календарь»") },
            { 2, "holidays", QStringLiteral("Страница «Праздники»") },
            { 3, "service", QStringLiteral("Страница «Стаж»") },
        };
        for (const auto &row : pages) {
            for (const bool byKey : { true, false }) {
                QTest::addRow("%s, %s", row.anchor, byKey ? "F1" : "menu item")
                    << row.page << byKey << QString::fromLatin1(row.anchor) << row.heading;
            }
        }
    }

    void opensAtTheShownPage()
    {
        QFETCH(int, page);
        QFETCH(bool, byKey);
        QFETCH(QString, anchor);
        QFETCH(QString, heading);
        BoxAnswerer boxes;
        m_form->ShowPage(page);
        // "Справка (F1)" is the menu's last item on every page.
        const QList<QAction *> shown = control<TPopupMenu>(m_form, "PopupMenu1")->actions();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.constLast(), control<QAction>(m_form, "NHelp"));
        QCOMPARE(control<QAction>(m_form, "NHelp")->text(), QStringLiteral("Справка (F1)"));
        if (byKey) {
            QVERIFY(ActivateWindow(m_form.get()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        } else {
            control<QAction>(m_form, "NHelp")->trigger();
        }
        THelpWindow *help = helpWindow();
        QVERIFY(help);
        QTRY_VERIFY(help->isActiveWindow());
        QCOMPARE(help->source().fragment(), anchor);
        const QTextBlock block = blockOf(help, heading);
        QVERIFY2(block.isValid(), qPrintable(heading));
        QVERIFY(isInView(help, block));
        // The section is the one shown at the top, whatever the window's size: its heading
        // is the first line in view, unless the text ends before it could scroll there.
        if (help->verticalScrollBar()->value() < help->verticalScrollBar()->maximum()) {
            QCOMPARE(
                help->cursorForPosition(QPoint(4, 4)).block().blockNumber(), block.blockNumber());
        }
        QVERIFY(boxes.boxes().empty());
    }

    // F1 again on another page: the same window, at that page's section.
    void followsThePage()
    {
        m_form->ShowPage(0);
        control<QAction>(m_form, "NHelp")->trigger();
        THelpWindow *help = helpWindow();
        QVERIFY(help);
        help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
        m_form->ShowPage(2);
        QVERIFY(ActivateWindow(m_form.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(helpWindow(), help);
        QCOMPARE(help->source().fragment(), QStringLiteral("holidays"));
        QVERIFY(isInView(help, blockOf(help, QStringLiteral("Страница «Праздники»"))));
    }

    // Never modal: the main window goes on taking its keys while the help is open. It can
    // be resized, and closing it forgets it: the next one opens as the first did.
    void neverModalAndKeepsNothing()
    {
        BoxAnswerer boxes;
        control<QAction>(m_form, "NHelp")->trigger();
        THelpWindow *help = helpWindow();
        QVERIFY(help);
        QVERIFY(help->isWindow());
        QVERIFY(!help->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(help->minimumSize() != help->maximumSize());
        const QSize firstSize = help->size();

        QVERIFY(ActivateWindow(m_form.get()));
        m_form->ShowPage(1);
        control<QLineEdit>(m_form, "EditRes")->setText("?");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QVERIFY(control<QLineEdit>(m_form, "EditRes")->text() != QStringLiteral("?"));
        QVERIFY(helpWindow() == help);

        help->resize(firstSize + QSize(120, 90));
        QPointer<THelpWindow> closed = help;
        help->close();
        QTRY_VERIFY(!closed);
        control<QAction>(m_form, "NHelp")->trigger();
        QVERIFY(helpWindow());
        QCOMPARE(helpWindow()->size(), firstSize);
        QVERIFY(boxes.boxes().empty());
    }

    // Every menu of the window against its list in the help: each action that the menu
    // shows on some page is named there, and the list names nothing else. The memo's menu
    // also holds the editor's own items (undo, copy, ...), which are the toolkit's.
    void helpNamesEveryActionOfEveryMenu()
    {
        const std::map<QString, QStringList> lists = helpMenuLists();
        std::map<QString, std::set<QString>> shown;
        for (int page = 0; page < control<QTabWidget>(m_form, "TN1")->count(); ++page) {
            m_form->ShowPage(page);
            if (page == 3) {
                emit control<QPlainTextEdit>(m_form, "Memo1")
                    ->customContextMenuRequested(QPoint(4, 4));
                QTRY_VERIFY(m_form->findChild<QMenu *>(QStringLiteral("Memo1Menu")));
            }
            for (QMenu *menu : m_form->findChildren<QMenu *>()) {
                // Menus of our own carry a name; unnamed ones (the calendar's month list)
                // are the toolkit's, unless they hold an action of the window.
                const QString name = menu->objectName();
                if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")))
                    shown[name];
                for (QAction *action : menu->actions()) {
                    if (!action->isSeparator() && action->isVisible()
                        && qobject_cast<TPopupMenu *>(action->parent()))
                        shown[menu->objectName()].insert(action->text());
                }
            }
            if (QMenu *memoMenu = m_form->findChild<QMenu *>(QStringLiteral("Memo1Menu"))) {
                memoMenu->close();
                QTRY_VERIFY(!m_form->findChild<QMenu *>(QStringLiteral("Memo1Menu")));
            }
        }
        for (const char *menu : { "PopupMenu1", "PopupMenu2", "PopupMenu3", "Memo1Menu" })
            QVERIFY2(shown.count(QString::fromLatin1(menu)), menu);
        for (const auto &[menu, actions] : shown) {
            QVERIFY2(lists.count(menu), qPrintable(QStringLiteral("no list for ") + menu));
            const QStringList &named = lists.at(menu);
            QStringList missing;
            for (const QString &action : actions) {
                if (!named.contains(action))
                    missing << action;
            }
            QStringList stale;
            for (const QString &caption : named) {
                if (!actions.count(caption))
                    stale << caption;
            }
            QVERIFY2(missing.isEmpty(),
                qPrintable(menu + QStringLiteral(", not in the help: ") + missing.join(" | ")));
            QVERIFY2(stale.isEmpty(),
                qPrintable(menu + QStringLiteral(", in no menu: ") + stale.join(" | ")));
            QCOMPARE(named.size(), qsizetype(actions.size())); // each named once
        }
        QCOMPARE(lists.size(), shown.size());
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(HelpWindowTest)

#include "HelpWindowTest.moc"
