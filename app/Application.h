#pragma once

// The application object. Its notify() is the top-level error handler: an exception that
// no operation handles ends the event that raised it, its message is shown in an "Error"
// box, and the program goes on.

#include <QApplication>

namespace kalvix {

class TApplication : public QApplication
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace kalvix
