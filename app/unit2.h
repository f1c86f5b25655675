// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The About window: the product information in a borderless, non-modal
// window without a task-bar entry of its own.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "caption_label.h"
#include "logo_picture.h"

// A panel with an etched groove: a lowered outer and a raised inner bevel,
// one pixel each. It takes the focus by the arrow keys only and then shows
// a focus frame.
class BevelPanel : public QWidget {
 public:
  explicit BevelPanel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TAboutBox : public QWidget {
 public:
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

  // Keeps the window off the task bar from its first map on.
  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  bool handleKey(QKeyEvent* event);
  void place();
  void stayOffTaskBar(bool mapped);
  QWidget* owner_;
  bool placed_ = false;
};

extern TAboutBox* AboutBox;

// Creates the About window owned by owner unless it exists (start-up builds
// it after the main window's first paint); returns it.
TAboutBox* CreateAboutBox(QWidget* owner);

// The top-left corner that centres a window of the given size on the given
// screen or monitor: each coordinate (screen size - window size) div 2,
// raised to 0 when negative.
QPoint CentredPosition(const QRect& screen, const QSize& window);

// The position that keeps a window at the same offset from its monitor's
// top-left corner on another monitor, moved left or up so that it does not
// cross that monitor's right or bottom edge.
QPoint PositionOnMonitor(const QPoint& position, const QRect& from, const QRect& to, const QSize& window);
