// Qt's own texts in Russian (Qt's translation loaded by the application object), while the
// program's own texts, the boxes' captions and their "OK" included, stay as they are.

#include "Application.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "SpinEdit.h"
#include "WindowTest.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// The items of a menu as the user reads them: no mnemonic marks, no shortcut column.
QStringList readItems(const QMenu *menu)
{
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        QString text = action->text().section(QLatin1Char('\t'), 0, 0);
        items << text.remove(QLatin1Char('&'));
    }
    return items;
}

// Right-clicks widget as a mouse does and returns the items of the menu that came up (the
// menu is closed again); empty when none came.
QStringList rightClickMenu(QWidget *widget)
{
    QStringList items;
    bool seen = false;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            items = readItems(menu);
            seen = true;
            menu->close();
        }
    });
    reader.start();
    const QPoint pos(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    if (!QTest::qWaitFor([&seen] { return seen; }, 5000))
        qWarning("no menu came up on %s", qPrintable(widget->objectName()));
    return items;
}

QWidget *clickTarget(TForm1 *form, const QString &name)
{
    QWidget *widget = control<QWidget>(form, qPrintable(name));
    // The memo's text, and so its menu, lives in its viewport, where the mouse is.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->viewport();
    return widget;
}

} // namespace

class ToolkitTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void translationIsLoaded()
    {
        QVERIFY2(application()->toolkitTranslator(),
            "Qt's Russian translation (qt6-translations-l10n) is not installed");
        QVERIFY(!application()->toolkitTranslator()->isEmpty());
    }

    void toolkitMenusAreRussian_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("expected");
        const QStringList editItems
            = { "Отменить действие", "Вырезать", "Копировать", "Вставить", "Выделить всё" };
        // A read-only field offers only what leaves its text alone.
        const QStringList readOnlyItems = { "Копировать", "Выделить всё" };
        QTest::newRow("read-only result EditRes") << "EditRes" << readOnlyItems;
        QTest::newRow("read-only holiday date Edit3") << "Edit3" << readOnlyItems;
        QTest::newRow("period start EditDate1") << "EditDate1" << editItems;
        QTest::newRow("protocol memo Memo1") << "Memo1" << editItems;
        QTest::newRow("day count SpinEdit1")
            << "SpinEdit1" << QStringList { "Копировать", "Шаг вверх", "Шаг вниз" };
        QTest::newRow("year SEYear") << "SEYear" << QStringList { "Шаг вверх", "Шаг вниз" };
    }

    void toolkitMenusAreRussian()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, expected);
        const QStringList items = rightClickMenu(clickTarget(m_form.get(), control));
        for (const QString &item : expected)
            QVERIFY2(items.contains(item), qPrintable(items.join(" | ")));
    }

    void ownMenuOfEdit1StaysAsItIs()
    {
        QCOMPARE(rightClickMenu(control<QLineEdit>(m_form, "Edit1")),
            QStringList { QStringLiteral("\"Дата1\" <=> \"Дата2\"") });
    }

    void boxesKeepTheirTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("error box") << 0 << "Error" << QStringList { "OK" };
        QTest::newRow("information box") << 1 << "Information" << QStringList { "OK" };
        // Cancel is the toolkit's own button, and comes in Russian with the rest of Qt.
        QTest::newRow("confirmation box") << 2 << "Confirm" << QStringList { "OK", "Отмена" };
    }

    void boxesKeepTheirTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);

        QStringList shownButtons;
        BoxAnswerer answerer;
        answerer.setOnBox([&shownButtons] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shownButtons.clear();
                for (QAbstractButton *button : box->buttons())
                    shownButtons << button->text();
            }
        });
        if (kind == 0)
            ShowErrorBox(m_form.get(), QStringLiteral("text"));
        else if (kind == 1)
            ShowInformationBox(m_form.get(), QStringLiteral("text"));
        else
            ConfirmOkCancel(m_form.get(), QStringLiteral("text"));

        QCOMPARE(answerer.boxes().size(), size_t(1));
        QCOMPARE(answerer.boxes().front().caption, caption);
        shownButtons.sort();
        buttons.sort();
        QCOMPARE(shownButtons, buttons);
    }

    void withoutTranslationQtSpeaksEnglish()
    {
        QTranslator *translator = application()->toolkitTranslator();
        QVERIFY(translator);
        QCoreApplication::removeTranslator(translator);
        QTemporaryDir noTranslations;
        const bool none
            = InstallToolkitTranslation(application(), noTranslations.path()) == nullptr;
        const QStringList items = rightClickMenu(control<QLineEdit>(m_form, "EditRes"));
        QCoreApplication::installTranslator(translator);

        QVERIFY(none);
        QVERIFY2(items.contains(QStringLiteral("Copy")), qPrintable(items.join(" | ")));
    }

private:
    static TApplication *application() { return static_cast<TApplication *>(qApp); }

    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(ToolkitTextsTest)

#include "ToolkitTextsTest.moc"
