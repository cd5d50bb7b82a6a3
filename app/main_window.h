#pragma once

#include "command_line.h"
#include "user_interface.h"

#include <QWidget>

#include <memory>
#include <string>

namespace x11_desktop {
class FrameWatcher;
}

namespace Ui {
class MainWindow;
}

// The program's one window: the addresses-per-line choice, the counters, the copy
// button, the done notice and the exit button.
class MainWindow final : public QWidget, public addresses::Window {
    Q_OBJECT

public:
    // The list at this path is counted at start and copied by the copy button.
    explicit MainWindow(std::string listPath = addresses::kAddressFileName, QWidget *parent = nullptr);

    // Without a window manager no activation may ever arrive; the start-up check
    // runs this long after the window is shown all the same.
    static constexpr int kActivationWaitMs = 500;
    // On X11 the activation comes right after the map, within milliseconds, so the
    // window is first painted once the start-up check has written the counts and the
    // copy button has the focus, rather than painted twice; but painted without them
    // where the activation is this late, as under a window manager that keeps the focus
    // from new windows.
    static constexpr int kFirstPaintWaitMs = 250;
    ~MainWindow() override;

    void showTotal(std::int64_t total) override;
    void showProgress(std::int64_t read, std::int64_t remaining) override;
    void showLinesCopied(std::int64_t lines) override;
    void showDone() override;
    void endWithError(const std::string &message) override;

public slots:
    void checkAddressFile();
    void copyToClipboard();
    void exitProgram();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startUpOncePlaced();
    void checkAddressFileOnce();
    void allowPainting();
    QRect designedFrame() const;
    void fitFrame(const QMarginsF &frame);

    std::unique_ptr<Ui::MainWindow> ui;
    const std::string listPath_;
    // The start-up count as the total counter shows it: each run's remaining count starts from it.
    std::int64_t total_ = 0;
    bool addressFileChecked_ = false;
    bool shownBefore_ = false;
    bool framePlaced_ = false;
    // The size the window was placed at, until the window system has given it.
    QSize awaitedSize_;
    std::unique_ptr<x11_desktop::FrameWatcher> frameWatcher_;
};
