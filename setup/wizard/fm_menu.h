#pragma once
// fmMenu: the installer's main window, a picture with four picture buttons (Start, Install, Uninstall,
// Quit) drawn from a mask, under them the lettered entry that opens the game's manual, and in the corner
// the choice of the installer's language. Closing it ends the program.

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "setup/wizard/button_pictures.h"
#include "setup/wizard/forms.h"
#include "setup/wizard/image_view.h"

class TfmMenu : public QWidget {
  public:
    explicit TfmMenu(KSetupForms& forms);
    ~TfmMenu() override;

    QFrame* Panel1;
    TImage* imMain;
    // Under the picture buttons, lettered like them: opens the manual that the game's folder carries.
    QPushButton* btManual;
    // 日本語 or English: the whole installer speaks the one chosen from then on. The item data is the
    // KSetupLanguage.
    QComboBox* cbLanguage;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void FormKeyDown(int key);
    void imMainMouseMove(int x, int y);
    void imMainMouseDown();
    // Carries out button i: 0 Start, 1 Install, 2 Uninstall, 3 Quit; nothing for i < 0.
    void ChooseButton(int i);
    // Opens manual/index.html (in English manual/en/index.html) of the game's folder beside the
    // installer, which is what gets installed.
    void btManualClick();
    // Shows the installer's language: the choice, and the pictures of that language (made here, so the
    // forms' set calls it once they all exist).
    void ShowLanguage();

    // Start and Uninstall need the software installed, Install needs it not to be; Quit always works.
    bool ButtonAvailable(int i) const;
    int HighlightedButton() const { return highlighted_; }
    bool Installed() const { return installed_; }
    const KMenuPictures& Pictures() const { return pictures_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KSetupContext& Context() { return forms_.context; }
    const KSetupContext& Context() const { return forms_.context; }
    // The background and the buttons' lettering in the installer's language, and the menu's three looks.
    void ComposePictures();
    QRect Area(int i) const;
    // Copies button i's area of from onto the screen.
    void CopyArea(const QImage& from, int i);
    void Blink(int i);

    KSetupForms& forms_;
    bool configuration_missing_ = false;
    bool installed_ = false;
    int highlighted_ = -1;
    bool busy_ = false;
    KMenuPictures pictures_;
};
