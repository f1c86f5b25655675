// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "accessible_menu_item.h"
#include "accessible_roles.h"
#include "error_box.h"
#include "tavimo/field_conversion.h"
#include "tavimo/number_text.h"
#include "unit2.h"
#include "window_frame.h"
#include "window_placement.h"
#include "windows_1252.h"

TForm1* Form1 = nullptr;

namespace Unit1 {
tavimo::Extended InchValue;
tavimo::Extended MmValue;
tavimo::Extended MicronValue;
tavimo::Extended MilValue;
tavimo::Extended MmPerInch;
std::int32_t ErrorPosition = 0;
}  // namespace Unit1

using tavimo::LengthUnit;

namespace {

// How long an activation the program did not ask for must last to count
// as the user's.
constexpr int kActivationSettleMs = 150;

NumberField* makeField(QWidget* parent, int left, int top, const char* name, LengthUnit unit) {
  auto* field = new NumberField(parent, unit);
  field->setObjectName(QString::fromLatin1(name));
  // The fields are empty in the first frame: their font is not in it.
  field->setFontAfterFirstPaint(ArialFont(19));
  field->setGeometry(left, top, 193, 30);
  return field;
}

// The application's font as Qt keeps it while nobody sets it: the desktop's.
// Once set, Qt no longer follows a change of the desktop's font by itself.
void UseDesktopFont() { QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont)); }

QChar acceleratorCandidate(QChar c) {
  const QChar upper = c.toUpper();
  return (upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9') ? upper : QChar();
}

}  // namespace

void AddAcceleratorMarks(QMenuBar* bar) {
  QSet<QChar> taken;
  const QList<QAction*> items = bar->actions();
  for (QAction* item : items) {
    const QString text = item->text();
    const qsizetype mark = text.indexOf(u'&');
    if (mark >= 0 && mark + 1 < text.size()) taken.insert(text[mark + 1].toUpper());
  }
  for (QAction* item : items) {
    const QString text = item->text();
    if (text.contains(u'&')) continue;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar candidate = acceleratorCandidate(text[i]);
      if (candidate.isNull() || taken.contains(candidate)) continue;
      taken.insert(candidate);
      item->setText(text.left(i) + u'&' + text.mid(i));
      break;
    }
  }
}

TForm1::TForm1() {
  SetAccessibleRole(this, QAccessible::Window);  // a frame
  setWindowTitle(QStringLiteral("Tavimo"));
  platform::SetIconText(this, QString::fromUtf8(kApplicationTitle));  // the task-bar entry, where it shows the icon text
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(ArialFont(16));

  MainMenu1 = new MenuBar(this);
  Beenden1 = MainMenu1->addAction(QStringLiteral("Beenden"));
  N1 = MainMenu1->addAction(QStringLiteral("?"));
  connect(Beenden1, &QAction::triggered, this, [this] { RunGuarded([this] { Beenden1Click(); }); });
  connect(N1, &QAction::triggered, this, [this] { RunGuarded([this] { N1Click(); }); });

  auto* client = new QWidget(this);
  client->setFixedSize(417, 155);

  // In creation order: the labels and the picture lie under the fields.
  const QFont title = ArialFont(19, true), note = ArialFont(12);
  Label2 = new CaptionLabel(client, 8, 80, title, QStringLiteral("Inch:"));
  Label3 = new CaptionLabel(client, 216, 80, title, QStringLiteral("mm:"));
  Label5 = new CaptionLabel(client, 8, 136, note, QStringLiteral("1 Inch = 25.4 mm"));
  Label7 = new CaptionLabel(client, 8, 24, title, QStringLiteral("mil:"));
  Label8 = new CaptionLabel(client, 320, 136, note, QStringLiteral("1 mil = 25.4 "));
  Image1 = new LogoPicture(client);
  Image1->setGeometry(272, 0, 137, 41);
  Label4 = new CaptionLabel(client, 216, 24, title, QStringLiteral("mm:"));
  Label1 = new CaptionLabel(client, 144, 0, ArialFont(24, true), QStringLiteral("Tavimo"));
  // A line edit lays out its empty text in the application's font before it
  // takes its own. Built under the window's font, the fields load no font at
  // start-up that the window does not show (the desktop's costs about a
  // millisecond and 250 KiB); the context menus and message boxes that come
  // later show the desktop's font, as before.
  QGuiApplication::setFont(font());
  Edit1 = makeField(client, 8, 104, "Edit1", LengthUnit::Inch);
  Edit2 = makeField(client, 216, 104, "Edit2", LengthUnit::Millimetre);
  Edit3 = makeField(client, 216, 48, "Edit3", LengthUnit::Micrometre);
  Edit4 = makeField(client, 8, 48, "Edit4", LengthUnit::Mil);
  UseDesktopFont();
  for (NumberField* field : {Edit1, Edit2, Edit3, Edit4}) {
    field->OnKeyPress = [this](NumberField* sender, char& key) { EditKeyPress(sender, key); };
    field->OnKeyUp = [this](NumberField* sender) { EditKeyUp(sender); };
    field->OnChange = [this](NumberField* sender) { fieldChanged(sender); };
    field->OnMenuBarKey = [this](NumberField* sender) { MainMenu1->enterKeyboardMode(sender); };
  }
  Edit3->OnKeyPress = [this](NumberField* sender, char& key) { Edit3KeyPress(sender, key); };
  // A screen reader names each field by the label above it.
  Label7->setBuddy(Edit4);
  Label4->setBuddy(Edit3);
  Label2->setBuddy(Edit1);
  Label3->setBuddy(Edit2);
  SetAccessibleName(N1, QStringLiteral("Info"));  // a screen reader would read the caption as "question mark"

  using Kind = EditCommandKind;
  using namespace ShortcutCode;
  commands_[0] =
      std::make_unique<EditCommand>("EditCopy1", Kind::Copy, "&Kopieren", "Kopieren", 1, kCtrl | 'C', clipboard_);
  commands_[1] = std::make_unique<EditCommand>("EditCut1", Kind::Cut, "&Ausschneiden", "Ausschneiden", 0, kCtrl | 'X',
                                               clipboard_);
  commands_[2] = std::make_unique<EditCommand>("EditDelete1", Kind::Delete, "&Löschen", "", 5, kDeleteKey, clipboard_);
  commands_[3] =
      std::make_unique<EditCommand>("EditPaste1", Kind::Paste, "&Einfügen", "Einfügen", 2, kCtrl | 'V', clipboard_);
  EditCopy1 = commands_[0].get();
  EditCut1 = commands_[1].get();
  EditDelete1 = commands_[2].get();
  EditPaste1 = commands_[3].get();
  ActionList1.commands = {EditCopy1, EditCut1, EditDelete1, EditPaste1};
  PopupMenu1 = makePopupMenu(Edit1, "PopupMenu1", Ausschneiden1, Kopieren1, Einfgen1, "Ausschneiden1", "Kopieren1",
                             "Einfgen1");
  PopupMenu2 = makePopupMenu(Edit2, "PopupMenu2", Ausschneiden2, Kopieren2, Einfgen2, "Ausschneiden2", "Kopieren2",
                             "Einfgen2");
  PopupMenu3 = makePopupMenu(Edit3, "PopupMenu3", Ausschneiden3, Kopieren3, Einfgen3, "Ausschneiden3", "Kopieren3",
                             "Einfgen3");
  PopupMenu4 = makePopupMenu(Edit4, "PopupMenu4", Ausschneiden4, Kopieren4, Einfgen4, "Ausschneiden4", "Kopieren4",
                             "Einfgen4");
  setTabOrder(Edit4, Edit3);
  setTabOrder(Edit3, Edit1);
  setTabOrder(Edit1, Edit2);
  Edit4->setFocus();  // the first field in tab order has the focus on first activation

  AddAcceleratorMarks(MainMenu1);
  const int menuHeight = MainMenu1->sizeHint().height();
  MainMenu1->setGeometry(0, 0, 417, menuHeight);
  client->move(0, menuHeight);
  setFixedSize(417, 155 + menuHeight);
  fitOnScreen(size());
  // The program's last active window, which gets the keys back after a
  // minimise; the About window's focus on a minimised main window is the
  // window manager's fallback, not the user's. The manager hands the focus
  // on as it minimises this window, at times before it says so (xfwm4): an
  // activation of the About window the program did not ask for counts once
  // it has lasted a moment.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (!window || isMinimized()) return;
    TAboutBox* about = aboutBox();
    const bool aboutActive = about && window == about->windowHandle();
    if (!aboutActive || about->TakeActivationRequest()) {
      aboutBoxActiveLast_ = aboutActive;
      return;
    }
    QTimer::singleShot(kActivationSettleMs, this, [this, focused = QPointer<QWindow>(window)] {
      if (focused && QGuiApplication::focusWindow() == focused && !platform::MinimisedByDesktop(this)) {
        aboutBoxActiveLast_ = true;
      }
    });
  });
  platform::UseFixedFrame(this);
  RunGuarded([this] { FormCreate(); });
}

void TForm1::FormCreate() {
  Unit1::MmPerInch = tavimo::Extended::fromBits(tavimo::MmPerInch);
  const QString micrometre = FromWindows1252("\xB5") + u'm';  // the micro sign in Windows-1252
  Label4->setCaption(micrometre + u':');
  Label8->setCaption(Label8->caption() + micrometre);
}

void TForm1::Beenden1Click() { close(); }

// At its designed place where it fits on the screen that holds that place;
// moved left and up just enough where it does not (a small or scaled
// screen), so that the fields and the close box stay reachable.
void TForm1::fitOnScreen(const QSize& frame) {
  const std::optional<QPoint> fitted = FittedOnItsScreen(QPoint(306, 214), frame);
  if (!fitted) return;
  placedAt_ = *fitted;
  if (!testAttribute(Qt::WA_Moved) || pos() != placedAt_) move(placedAt_);
}

// Minimising the main window hides the About window with it; restoring
// brings it back at its place, and the keys go back to the window that had
// them, into the control that had the focus there.
void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ThemeChange) UseDesktopFont();  // the desktop's font may have changed
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !fittedWithFrame_) {
    fittedWithFrame_ = true;  // the window manager's frame is known by now
    // Unless the user moved it: at a fractional scale the place comes back
    // rounded through device pixels, a pixel or two off.
    const QPoint moved = pos() - placedAt_;
    if (std::abs(moved.x()) <= 2 && std::abs(moved.y()) <= 2) fitOnScreen(frameGeometry().size());
  }
  if (event->type() != QEvent::WindowStateChange) return;
  TAboutBox* about = aboutBox();
  if (!about) return;
  if (isMinimized()) {
    if (about->isVisible()) {
      aboutBoxHiddenByMinimising_ = true;
      aboutBoxWasActive_ = aboutBoxActiveLast_;
      about->hide();
    }
  } else if (aboutBoxHiddenByMinimising_) {
    aboutBoxHiddenByMinimising_ = false;
    if (aboutBoxWasActive_) {
      about->show();
    } else {
      platform::ShowWithoutActivating(about);
    }
    (aboutBoxWasActive_ ? static_cast<QWidget*>(about) : this)->activateWindow();
  }
}

// The About window shown from this window, once it exists.
TAboutBox* TForm1::aboutBox() const {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) {
    auto* about = dynamic_cast<TAboutBox*>(window);
    if (about && about->owner() == this) return about;
  }
  return nullptr;
}

// ---- the fields ------------------------------------------------------------

namespace {

bool isDigitOrBackspace(char key) { return (key >= '0' && key <= '9') || key == 8; }

}  // namespace

void TForm1::EditKeyPress(NumberField*, char& key) {
  if (key == ',') key = '.';
  if (!isDigitOrBackspace(key) && key != '.' && key != '-') key = 0;
}

// The micrometre field takes whole numbers only from the keyboard.
void TForm1::Edit3KeyPress(NumberField*, char& key) {
  if (!isDigitOrBackspace(key) && key != '-') key = 0;
}

// Every key release converts from the field the user changed last, once
// per change: a fast typist releases the last digit after Tab has moved on,
// and a key that changed nothing (Tab, an arrow, Shift) never converts a
// rounded text back. Before the first update a release converts from its
// own field.
void TForm1::EditKeyUp(NumberField* sender) {
  NumberField* source = changed_;
  if (!source) {
    if (sender->convertedText) return;
    source = sender;
  }
  changed_ = nullptr;
  ReadFields(source);
  switch (source->unit()) {
    case LengthUnit::Inch: UpdateFromInch(); break;
    case LengthUnit::Millimetre: UpdateFromMm(); break;
    case LengthUnit::Micrometre: UpdateFromMicron(); break;
    case LengthUnit::Mil: UpdateFromMil(); break;
  }
}

// Every edit by the user converts, also one that gives back the text the
// last update wrote: the value behind a rounded text is not the one typed.
void TForm1::fieldChanged(NumberField* field) {
  changed_ = field;
  ++userEdits_;
}

// Reads Edit1 to Edit4 in this order (the core's field conversion says what
// an overflow does). A target that still holds the text an update wrote or
// read is not parsed again: that saves three of a keystroke's four parses.
void TForm1::ReadFields(NumberField* source) {
  tavimo::ReadFields(source->unit(), fieldTexts(source), fieldState());
}

// The fields' number texts as the update reads them; the buffers live until
// the next call.
tavimo::FieldTexts TForm1::fieldTexts(NumberField* source) {
  tavimo::FieldTexts texts{};
  for (NumberField* field : {Edit1, Edit2, Edit3, Edit4}) {
    const QString text = field->text();
    if (field == source) {
      field->convertedText = text;
    } else if (text == field->convertedText) {
      continue;
    }
    const auto unit = static_cast<std::size_t>(field->unit());
    numberTexts_[unit] = ToWindows1252(text);
    texts[unit] = numberTexts_[unit];
  }
  return texts;
}

tavimo::FieldState TForm1::fieldState() {
  return {{&Unit1::InchValue, &Unit1::MmValue, &Unit1::MicronValue, &Unit1::MilValue}, &Unit1::MmPerInch,
          &Unit1::ErrorPosition};
}

NumberField* TForm1::FieldOf(LengthUnit unit) const {
  switch (unit) {
    case LengthUnit::Inch: return Edit1;
    case LengthUnit::Millimetre: return Edit2;
    case LengthUnit::Micrometre: return Edit3;
    case LengthUnit::Mil: break;
  }
  return Edit4;
}

// ---- the edit commands -------------------------------------------------------

QMenu* TForm1::makePopupMenu(NumberField* field, const char* name, QAction*& cut, QAction*& copy, QAction*& paste,
                             const char* cutName, const char* copyName, const char* pasteName) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(name));
  const struct {
    EditCommand* command;
    QAction*& item;
    const char* name;
  } items[] = {{EditCut1, cut, cutName}, {EditCopy1, copy, copyName}, {EditPaste1, paste, pasteName}};
  for (const auto& i : items) {
    i.item = i.command->bindItem(menu, i.name);
    menu->addAction(i.item);
    EditCommand* command = i.command;
    connect(i.item, &QAction::triggered, this, [this, command] { chooseFromMenu(command); });
  }
  // The notice just before the menu shows: unavailable items are greyed.
  connect(menu, &QMenu::aboutToShow, this, [this] {
    RunGuarded([this] {
      for (EditCommand* command : {EditCut1, EditCopy1, EditPaste1}) command->update();
    });
  });
  field->OnContextMenu = [menu](NumberField*, QPoint position) { menu->popup(position); };
  field->takeKeyReleasesOf(menu);
  field->OnShortcut = [this](QKeyEvent* event) { return DispatchShortcut(event); };
  return menu;
}

QMenu* TForm1::PopupMenuOf(const NumberField* field) const {
  if (field == Edit1) return PopupMenu1;
  if (field == Edit2) return PopupMenu2;
  if (field == Edit3) return PopupMenu3;
  return PopupMenu4;
}

// A command chosen from a context menu is followed by no key release of its
// own, so a field it edited is converted at once: the fields never disagree.
void TForm1::chooseFromMenu(EditCommand* command) {
  RunGuarded([this, command] {
    NumberField* target = FocusedField();
    const unsigned editsBefore = userEdits_;
    command->execute();
    if (target && userEdits_ != editsBefore) EditKeyUp(target);
  });
}

bool TForm1::DispatchShortcut(QKeyEvent* event) {
  const std::uint16_t code = ShortcutCodeOf(event->key(), event->modifiers());
  if (code == 0) return false;
  // Every field's menu holds cut, copy and paste: a matching item takes the
  // key, even when it is disabled.
  EditCommand* const menuCommands[] = {EditCut1, EditCopy1, EditPaste1};
  for (EditCommand* matched : menuCommands) {
    if (matched->shortcut != code) continue;
    if (matched == EditPaste1 && clipboard_.queuedBehindRead(*event)) return true;  // a held Ctrl+V's repeats
    for (EditCommand* command : menuCommands) command->update();
    if (matched->enabled()) matched->execute();
    return true;
  }
  return ActionList1.executeShortcut(code);
}


void TForm1::UpdateFromInch() { updateFrom(LengthUnit::Inch); }
void TForm1::UpdateFromMm() { updateFrom(LengthUnit::Millimetre); }
void TForm1::UpdateFromMicron() { updateFrom(LengthUnit::Micrometre); }
void TForm1::UpdateFromMil() { updateFrom(LengthUnit::Mil); }

// Writes each step's text into its field before the next step runs, so that
// an overflow at a step leaves the earlier steps' texts in place.
void TForm1::updateFrom(LengthUnit source) {
  const tavimo::FieldState state = fieldState();
  tavimo::ConvertLength(source, *state.values[static_cast<std::size_t>(source)], *state.mmPerInch,
                        [this](LengthUnit target, std::string_view text) {
                          FieldOf(target)->writeText(FromWindows1252(text));
                        });
}

void TForm1::N1Click() { CreateAboutBox(this)->Show(); }

// Closing by any means ends the program; the window stays until the loop has
// ended and the windows are destroyed.
void TForm1::closeEvent(QCloseEvent* event) {
  event->ignore();
  QCoreApplication::exit(0);
}
