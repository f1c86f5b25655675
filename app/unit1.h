// The main window: four unit fields, their labels, the logo and the menu.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdint>

#include "logo_picture.h"
#include "number_field.h"
#include "tavimo/extended.h"

class TForm1 : public QMainWindow {
 public:
  TForm1();

  QMenuBar* MainMenu1;
  QAction* Beenden1;
  QAction* N1;
  NumberField* Edit1;  // inch
  NumberField* Edit2;  // millimetre
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  NumberField* Edit3;  // micrometre
  QLabel* Label5;
  NumberField* Edit4;  // mil
  QLabel* Label7;
  QLabel* Label8;
  LogoPicture* Image1;
  QLabel* Label1;

  void Beenden1Click();
  void N1Click();
  void EditKeyPress(NumberField* sender, char& key);
  void FormCreate();
  void EditKeyUp(NumberField* sender);
  void Edit3KeyPress(NumberField* sender, char& key);

  // The update: reads the four fields, then writes the three others from
  // the source's value.
  void ReadFields(NumberField* source);
  void UpdateFromInch();
  void UpdateFromMm();
  void UpdateFromMicron();
  void UpdateFromMil();
  NumberField* FieldOf(tavimo::LengthUnit unit) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

extern TForm1* Form1;

// The stored values of the conversion, replaced by every update.
namespace Unit1 {
extern tavimo::Extended InchValue;
extern tavimo::Extended MmValue;
extern tavimo::Extended MicronValue;
extern tavimo::Extended MilValue;
extern tavimo::Extended MmPerInch;
extern std::int32_t ErrorPosition;  // of the last parse; never read
}  // namespace Unit1

// Gives every item of the bar whose caption has no accelerator mark one: an
// "&" before its first digit or letter A to Z (compared in upper case) that
// is not yet another item's accelerator.
void AddAcceleratorMarks(QMenuBar* bar);
