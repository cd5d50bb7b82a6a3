/*
 * Declares the main window both as a Qt widget and as the addresses::Window that a copy run reads
 * and updates, so the run needs to know nothing of Qt. Controls are named by addresses::Control
 * and looked up in the generated form.
 */
#pragma once

#include "copy_run.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

// The program's one window: the addresses-per-line choice, the counters, the copy
// button, the completion notice and the Exit button.
class TForm1 final : public QWidget, public addresses::Window {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    // Defined in the .cpp, where Ui::TForm1 is complete, as the unique_ptr needs to delete it.
    ~TForm1() override;

    std::string text(addresses::Control control) const override;
    void setText(addresses::Control control, const std::string &text) override;
    int spinEdit1Value() const override;
    void setEnabled(addresses::Control control, bool enabled) override;
    void setVisible(addresses::Control control, bool visible) override;
    using QWidget::setEnabled;
    using QWidget::setVisible;

public slots:
    void StartUp();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *widget(addresses::Control control) const;
    void startUpOnce();
    void fitFrameToDesignedSize();
    void centreOnDesktop();

    std::unique_ptr<Ui::TForm1> ui;
    bool startUpDone_ = false;
    bool shownBefore_ = false;
};
