// The splash: its load opens the run's first connection; a click on it, away from its texts and
// its picture, hands over to the login.
#pragma once

#include "core/window.h"

namespace velk {

class frmProjSplash : public Window {
public:
    explicit frmProjSplash(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::Picture imgLogo{this, "imgLogo", "logo"};
    ui::Label lblCompanyProduct{this, "lblCompanyProduct", "Tarvelon"};
    ui::Label lblVersion{this, "lblVersion", "Version 1.0"};
    ui::Frame shpRectangle{this, "shpRectangle"};
    ui::Label lblProductInfo{this, "lblProductInfo",
                             "Records of the self-help groups, their savings, credit, "
                             "loans, trainings and progress, district by district."};
    ui::Label lblContact{this, "lblContact", "For help, ask your district administrator."};

private:
    void Form_Load();
    void Form_Click();
    void Frame1_Click();
    void handOver();
};

}  // namespace velk
