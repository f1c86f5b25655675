// The About window: product information in a borderless, non-modal window.
#pragma once

#include <QWidget>

class TAboutBox : public QWidget {
 public:
  explicit TAboutBox(QWidget* owner);

  // Makes the window visible if hidden, raises and activates it.
  void Show();
};

extern TAboutBox* AboutBox;
