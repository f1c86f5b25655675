// The main window: four unit fields, their labels, the logo and the menu.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

#include "logo_picture.h"

class TForm1 : public QMainWindow {
 public:
  TForm1();

  QMenuBar* MainMenu1;
  QAction* Beenden1;
  QAction* N1;
  QLineEdit* Edit1;  // inch
  QLineEdit* Edit2;  // millimetre
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLineEdit* Edit3;  // micrometre
  QLabel* Label5;
  QLineEdit* Edit4;  // mil
  QLabel* Label7;
  QLabel* Label8;
  LogoPicture* Image1;
  QLabel* Label1;

  void Beenden1Click();
  void N1Click();
  void FormCreate();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

extern TForm1* Form1;

// Gives every item of the bar whose caption has no accelerator mark one: an
// "&" before its first digit or letter A to Z (compared in upper case) that
// is not yet another item's accelerator.
void AddAcceleratorMarks(QMenuBar* bar);
