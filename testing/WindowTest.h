#pragma once

// Helpers for the window tests: answering modal boxes from a timer, finding controls by
// their object names, the window started on a fresh data folder on a fixed day, and the
// program's own application for the one main() of the test programs.

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "QtTestMain.h"
#include "TestToday.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace kalvix::testing {

struct ShownBox
{
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

// Answers every modal box that opens while it lives: records what the box showed and
// presses the chosen button (OK by default). A box that never comes cannot hang a test.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok)
        : m_answer(button)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerBox(); });
        m_timer.start();
    }

    void setAnswer(QMessageBox::StandardButton answer) { m_answer = answer; }
    // Runs while each box is still open, before it is answered.
    void setOnBox(std::function<void()> onBox) { m_onBox = std::move(onBox); }
    const std::vector<ShownBox> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

private:
    void answerBox()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && m_onBox)
            m_onBox();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            m_boxes.push_back({ box->windowTitle(), box->icon(), box->text() });
            if (QAbstractButton *button = box->button(m_answer))
                button->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            m_boxes.push_back({ dialog->windowTitle(), QMessageBox::NoIcon, QString() });
            dialog->accept();
        }
    }

    QTimer m_timer;
    QMessageBox::StandardButton m_answer;
    std::vector<ShownBox> m_boxes;
    std::function<void()> m_onBox;
};

// The offscreen platform does not give the activation back to the window after a box
// closed, as a desktop does; window shortcuts need it, so a test gives it back.
inline bool ActivateWindow(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A main window on a program directory of the test's own, shown, with its start-up
// sequence finished and the window active; null when it never gets there. The end of the
// start-up is awaited first: on a loaded machine the timer's tick is due by the first
// activation and the whole sequence runs inside it, so a box it shows (the greeting) has
// taken the activation by the time anyone could look for it.
inline std::unique_ptr<TForm1> StartWindow(const QString &appDir)
{
    auto form = std::make_unique<TForm1>(appDir);
    // As the program does: the about box made when it is first asked for.
    TForm1 *window = form.get();
    form->setAboutBoxMaker([window] { return new TAboutBox(window); });
    form->show();
    if (!QTest::qWaitFor([&form] { return form->isStartUpFinished(); }, 10000)
        || !ActivateWindow(form.get())) {
        qWarning("the window did not start");
        return nullptr;
    }
    return form;
}

// The ground of a window test: the day it takes for today fixed, a fresh data folder, and
// the window started on both. A window it starts belongs to the caller and goes before the
// fixture does; the fixture then gives today back to the clock and removes the folder.
class WindowFixture
{
public:
    explicit WindowFixture(const QDate &today = TestToday()) { TForm1::SetTodayForTesting(today); }
    ~WindowFixture() { TForm1::SetTodayForTesting(QDate()); }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    bool isValid() const { return m_folder.isValid(); }
    // The data folder, without and with a "/" at the end (the window takes the latter).
    QString path() const { return m_folder.path(); }
    QString dataFolder() const { return m_folder.path() + QLatin1Char('/'); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

    // A window on the data folder, as StartWindow gives it.
    std::unique_ptr<TForm1> startWindow() const { return StartWindow(dataFolder()); }

private:
    QTemporaryDir m_folder;
};

template <typename T> T *child(QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// A control of the window by its object name. A page makes its controls when it is first
// shown; a control of a page not built yet has its page built (not shown) first, as if the
// window had been made with every page.
template <typename T> T *control(TForm1 *form, const char *name)
{
    const QString objectName = QString::fromLatin1(name);
    T *found = form->findChild<T *>(objectName);
    for (int page = 0; !found && page < 4; ++page) {
        form->BuildPage(page);
        found = form->findChild<T *>(objectName);
    }
    if (!found)
        qFatal("no control %s", name);
    return found;
}

template <typename T> T *control(const std::unique_ptr<TForm1> &form, const char *name)
{
    return control<T>(form.get(), name);
}

template <typename T> T *control(TForm1 &form, const char *name)
{
    return control<T>(&form, name);
}

template <typename T> const T *control(const TForm1 &form, const char *name)
{
    return control<T>(const_cast<TForm1 *>(&form), name);
}

} // namespace kalvix::testing

// The test program runs in the program's own application: its error boxes, its translation
// of Qt's texts, its two-digit years.
#define KALVIX_WINDOW_TEST_MAIN(TestObject) KALVIX_TEST_MAIN(kalvix::TApplication, TestObject)
