// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The main window: four unit fields, their labels, the logo and the menu.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "caption_label.h"
#include "edit_commands.h"

#include "logo_picture.h"
#include "menu_bar.h"
#include "number_field.h"
#include "tavimo/field_conversion.h"

class TAboutBox;

// A plain top-level widget with the menu bar across its top and the client
// area below: the main-window class's layout machinery would cost start-up
// time and memory for nothing here.
class TForm1 : public QWidget {
 public:
  TForm1();

  MenuBar* MainMenu1;
  QAction* Beenden1;
  QAction* N1;
  NumberField* Edit1;  // inch
  NumberField* Edit2;  // millimetre
  CaptionLabel* Label2;
  CaptionLabel* Label3;
  CaptionLabel* Label4;
  NumberField* Edit3;  // micrometre
  CaptionLabel* Label5;
  NumberField* Edit4;  // mil
  CaptionLabel* Label7;
  CaptionLabel* Label8;
  ActionList ActionList1;
  EditCommand* EditCopy1;
  EditCommand* EditCut1;
  EditCommand* EditDelete1;
  EditCommand* EditPaste1;
  QMenu* PopupMenu1;
  QMenu* PopupMenu2;
  QMenu* PopupMenu3;
  QMenu* PopupMenu4;
  QAction* Ausschneiden1;
  QAction* Kopieren1;
  QAction* Einfgen1;
  QAction* Ausschneiden2;
  QAction* Kopieren2;
  QAction* Einfgen2;
  QAction* Ausschneiden3;
  QAction* Kopieren3;
  QAction* Einfgen3;
  QAction* Ausschneiden4;
  QAction* Kopieren4;
  QAction* Einfgen4;
  LogoPicture* Image1;
  CaptionLabel* Label1;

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

  // Offers a key press in a field as a shortcut: first to the field's
  // context menu, then to ActionList1. True when it took the key.
  bool DispatchShortcut(QKeyEvent* event);
  QMenu* PopupMenuOf(const NumberField* field) const;

 private:
  QMenu* makePopupMenu(NumberField* field, const char* name, QAction*& cut, QAction*& copy, QAction*& paste,
                       const char* cutName, const char* copyName, const char* pasteName);
  void chooseFromMenu(EditCommand* command);
  void updateFrom(tavimo::LengthUnit source);
  tavimo::FieldTexts fieldTexts(NumberField* source);
  static tavimo::FieldState fieldState();
  std::array<std::string, 4> numberTexts_;  // the texts fieldTexts read, by unit
  void fieldChanged(NumberField* field);
  // The field the user changed last, while that change is not converted.
  NumberField* changed_ = nullptr;
  unsigned userEdits_ = 0;  // counts every change by the user
  ClipboardReader clipboard_;
  std::unique_ptr<EditCommand> commands_[4];
  void fitOnScreen(const QSize& frame);
  TAboutBox* aboutBox() const;
  bool aboutBoxHiddenByMinimising_ = false;
  bool aboutBoxWasActive_ = false;
  bool aboutBoxActiveLast_ = false;
  bool fittedWithFrame_ = false;
  QPoint placedAt_;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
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
