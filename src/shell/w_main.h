#pragma once

#include <QMainWindow>

// The main frame the login opens. Closing it journals the operator's exit.
class w_main : public QMainWindow {
    Q_OBJECT
public:
    explicit w_main(QWidget *parent = nullptr);

    // Opens the frame, or brings the open one forward.
    static w_main *open();
    static w_main *instance();

protected:
    void closeEvent(QCloseEvent *event) override;
};
