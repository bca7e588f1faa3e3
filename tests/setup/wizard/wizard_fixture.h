#pragma once
// The installer's forms on the offscreen platform, beside a throw-away home: an installer folder with
// Setup.INI and a small SETUP tree, built-in pictures drawn by the test, message boxes answered from a
// script, and a folder picker that returns what the test says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "setup/platform/registry.h"
#include "setup/wizard/fm_menu.h"
#include "setup/wizard/forms.h"
#include "tests/setup/engine/scripted_ui.h"
#include "tests/setup/platform/temp_home.h"

namespace fs = std::filesystem;

inline const char* const kWizardSoftName = "ころころタウン";

// The folder the scripted picker returns.
inline std::string g_picked_folder;
inline std::string PickScriptedFolder(const std::string& /*caption*/) {
    return g_picked_folder;
}

class WizardFixture : public TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "setup_wizard_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
            QApplication::setQuitOnLastWindowClosed(false);
        }
        installer_ = root_ + "/inst/setup";
        source_ = root_ + "/inst/SETUP";
        target_ = home_ + "/.local/share/" + kWizardSoftName;
        desktop_ = home_ + "/Desktop";
        fs::create_directories(desktop_);
        WriteText(installer_, "");
        WriteConfiguration("K-LNtw_Installer1");
        WriteText(source_ + "/korokoro", "#!/bin/sh\nexit 0\n");
        fs::permissions(source_ + "/korokoro", fs::perms::owner_all);
        WriteText(source_ + "/grp/base.dat", std::string(70000, 'g'));

        back_path_ = root_ + "/pictures/back.bmp";
        mask_path_ = root_ + "/pictures/mask.bmp";
        fs::create_directories(root_ + "/pictures");
        TestBackground(320, 240).save(QString::fromStdString(back_path_), "BMP");
        TestMask().save(QString::fromStdString(mask_path_), "BMP");

        context_.installer_path = installer_;
        context_.host = &host_;
        context_.pick_folder = PickScriptedFolder;
        context_.default_back_picture = QString::fromStdString(back_path_);
        context_.button_mask_picture = QString::fromStdString(mask_path_);
    }

    void TearDown() override {
        forms_.reset();
        TempHome::TearDown();
    }

    void WriteConfiguration(const std::string& id) {
        WriteText(root_ + "/inst/Setup.INI",
                  "[Identification]\nID=" + id +
                      "\n[BasicOption]\nExecFile=korokoro\nSoftName=" + kWizardSoftName + "\n");
    }

    // A background whose every pixel differs from its neighbours, so copied areas can be told apart.
    static QImage TestBackground(int width, int height) {
        QImage image(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        }
        return image;
    }

    // Lettering (green) in the middle of each 30-pixel row, with shadow (red) and glow (blue) around it.
    static QImage TestMask() {
        QImage image(120, 120, QImage::Format_RGB888);
        image.fill(Qt::black);
        for (int row = 0; row < 4; ++row) {
            for (int y = row * 30 + 8; y < row * 30 + 22; ++y) {
                for (int x = 10; x < 110; ++x) {
                    bool letter = y >= row * 30 + 12 && y < row * 30 + 18 && x >= 14 && x < 106;
                    image.setPixel(x, y, letter ? qRgb(0, 255, 0) : qRgb(90, 0, 160));
                }
            }
        }
        return image;
    }

    // Processes events until done() holds or the time runs out.
    static bool RunUntil(const std::function<bool()>& done, int milliseconds = 15000) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > milliseconds) return false;
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Creates the forms and shows the menu, as the program does.
    void StartProgram() {
        forms_ = std::make_unique<KSetupForms>(context_);
        ShowForm(forms_->fmMenu);
        QApplication::processEvents();
    }

    void MarkInstalled(const std::string& program) {
        ASSERT_TRUE(WriteUserString(SoftRegistryKey(kWizardSoftName), "Path", program));
    }

    // The pixels of button i's area (rows 30 i to 30 i + 29, columns 0 to 119) of image.
    static QImage ButtonArea(const QImage& image, int i) {
        return image.copy(0, 30 * i, 120, 30).convertToFormat(QImage::Format_RGB888);
    }

    ScriptedMessageHost host_;
    KSetupContext context_;
    std::unique_ptr<KSetupForms> forms_;
    std::string installer_, source_, target_, desktop_, back_path_, mask_path_;
};
