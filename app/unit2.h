// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The About window: the product information in a borderless, non-modal
// window without a task-bar entry of its own.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <utility>

#include "bevel_panel.h"
#include "caption_label.h"
#include "logo_picture.h"

class TAboutBox : public QWidget {
 public:
  // owner: the main window, whose monitor the window is placed on when no
  // window of the program is active, and which gets the keys back on Close.
  explicit TAboutBox(QWidget* owner);
  QWidget* owner() const { return owner_; }

  BevelPanel* Panel1;
  LogoPicture* ProgramIcon;
  CaptionLabel* ProductName;
  CaptionLabel* Copyright;
  QPushButton* OKButton;
  CaptionLabel* Label1;
  CaptionLabel* Label3;
  CaptionLabel* Label4;
  CaptionLabel* Label5;

  void OKButtonClick();
  void FormCreate();

  // Places and shows the window when hidden, then raises and activates it.
  void Show();
  // Hides the window; the main window becomes the active window.
  void Close();
  // Whether Show asked for the window's activation since the last call.
  bool TakeActivationRequest() { return std::exchange(activationRequested_, false); }

  // Every showing is in the normal state, off the task bar.
  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  bool handleKey(QKeyEvent* event);
  void place();
  QWidget* owner_;
  bool placed_ = false;
  bool activationRequested_ = false;
};

extern TAboutBox* AboutBox;

// Creates the About window for the main window owner unless it exists
// (start-up builds it after the main window's first paint); returns it.
TAboutBox* CreateAboutBox(QWidget* owner);
