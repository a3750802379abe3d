#pragma once

// Helpers for the window tests: answering modal boxes from a timer, finding controls by
// their object names, and a fresh program directory per test.

#include "About.h"
#include "Form1.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace kalvix::testing {

// The day the tests' windows and started programs take for today: never the author's day,
// whose greeting box would wait for a person, and the same however long a run takes.
inline QDate TestToday()
{
    return QDate::fromString(QStringLiteral(KALVIX_TEST_TODAY), Qt::ISODate);
}

// The environment of a program a test starts: this one's, with the program on the
// offscreen platform, no desktop theme, and the test's day for today.
inline QProcessEnvironment ProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QPA_PLATFORMTHEME", "");
    environment.insert("KALVIX_TODAY", QStringLiteral(KALVIX_TEST_TODAY));
    return environment;
}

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
    form->setAboutBox(new TAboutBox(form.get()));
    form->show();
    if (!QTest::qWaitFor([&form] { return form->isStartUpFinished(); }, 10000)
        || !ActivateWindow(form.get())) {
        qWarning("the window did not start");
        return nullptr;
    }
    return form;
}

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
