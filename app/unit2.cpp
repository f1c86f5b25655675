#include "unit2.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint) {
  AboutBox = this;
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(351, 217);
}

void TAboutBox::Show() {
  show();
  raise();
  activateWindow();
}
