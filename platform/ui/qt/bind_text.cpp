// SPDX-License-Identifier: MIT
// Binders of text boxes, combo boxes and list boxes.

#include "platform/ui/list_controls.h"
#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/text_box.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace ui
{
namespace
{

// Connects the text box, combo box and list box models to their Qt widgets. User input arrives as
// Qt signals and is passed to the model's User... calls, mostly followed by a Sync that shows what
// the model made of it. In the other direction SyncOwn runs inside ControlBinder::Sync, which
// blocks the widget's signals so that copying does not come back as input. MakeTextBinder picks
// the binder by the control's dynamic type and is the last step of MakeViewBinder's search.
class TextBinder final : public ControlBinder
{
  public:
    // MultiLine is read once, here, to choose the widget; SyncOwn later tells the two kinds apart
    // by qobject_cast.
    TextBinder(TextBox& c, QWidget* parent)
        : ControlBinder(c, c.MultiLine() ? static_cast<QWidget*>(new QPlainTextEdit(parent)) : new QLineEdit(parent)),
          box_(c)
    {
        // textEdited is raised by the user's edits and not by setText, so this handler needs no
        // syncing() check.
        if (auto* line = qobject_cast<QLineEdit*>(widget()))
            QObject::connect(line, &QLineEdit::textEdited, line, [this, line](const QString& text) {
                box_.UserEdit(text, line->cursorPosition());
                // The model may have changed or refused the edit; this puts its text back into the
                // field.
                Sync(Prop::Text);
            });
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget()))
            QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
                // textChanged, unlike textEdited, is raised by setPlainText too, so a copy from
                // the model has to be told from typing.
                if (!syncing())
                    box_.UserType(edit->toPlainText());
            });
    }
    void SyncOwn(Prop what) override
    {
        const bool all = what == Prop::All;
        if (auto* line = qobject_cast<QLineEdit*>(widget())) {
            // setText moves the cursor to the end and clears the undo history. Since a Sync
            // follows each edit, setting an equal text would throw the cursor out of the middle of
            // a word.
            if ((all || what == Prop::Text) && line->text() != box_.Text())
                line->setText(box_.Text());
            // Comes after the text, because setText drops the selection.
            if (all || what == Prop::Selection)
                line->setSelection(box_.SelStart(), box_.SelLength());
            if (all || what == Prop::Style) {
                line->setReadOnly(box_.Locked());
                // A MaxLength of 0 or less means no limit of the model's own; 32767 is QLineEdit's
                // default maximum.
                line->setMaxLength(box_.MaxLength() > 0 ? box_.MaxLength() : 32767);
                // Only whether PasswordChar is empty counts: the mark drawn in password mode is
                // chosen by Qt's style.
                line->setEchoMode(box_.PasswordChar().isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
                const int a = box_.Alignment();
                line->setAlignment(a == vbRightJustify ? Qt::AlignRight
                                   : a == vbCenter     ? Qt::AlignHCenter
                                                       : Qt::AlignLeft);
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget())) {
            // Compared first for the same reason as above: setPlainText resets the cursor and the
            // undo history.
            if ((all || what == Prop::Text) && edit->toPlainText() != box_.Text())
                edit->setPlainText(box_.Text());
            if (all || what == Prop::Style)
                edit->setReadOnly(box_.Locked());
        }
    }

  private:
    TextBox& box_;
};

// Opening the list asks the model first: its DropDown handler may fill the list or show a dialog.
class ModelComboBox final : public QComboBox
{
  public:
    ModelComboBox(ComboBox& model, QWidget* parent) : QComboBox(parent), model_(model) {}
    // Set by ComboBinder to copy the list once the model has agreed to open it, so that entries
    // added by the DropDown handler are in the widget before Qt sizes the popup.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        // A false answer keeps the list closed.
        if (!model_.UserDropDown())
            return;
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }

  private:
    ComboBox& model_;
};

// SyncOwn copies style, list and text in that order, as each step can upset the next: the style
// creates or removes the edit field, and a new list or index overwrites the edit field's text.
class ComboBinder final : public ControlBinder
{
  public:
    ComboBinder(ComboBox& c, QWidget* parent) : ControlBinder(c, new ModelComboBox(c, parent)), combo_(c)
    {
        auto* w = static_cast<ModelComboBox*>(widget());
        w->beforePopup = [this] { Sync(Prop::List); };
        // activated is raised only when the user picks an entry, even the current one again, so
        // the setCurrentIndex in SyncOwn never ends up here.
        QObject::connect(w, &QComboBox::activated, w, [this](int index) {
            combo_.UserPick(index);
            Sync(Prop::Text);
        });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QComboBox*>(widget());
        const bool all = what == Prop::All;
        if (all || what == Prop::Style) {
            const bool editable = combo_.Style() != vbComboDropdownList;
            // setEditable(true) makes a new line edit, which needs its own connection. Connecting
            // only on a change of style keeps one typed character from reaching the model several
            // times.
            if (w->isEditable() != editable) {
                w->setEditable(editable);
                if (editable)
                    QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                                     [this](const QString& text) { combo_.UserType(text); });
            }
        }
        if (all || what == Prop::List || what == Prop::ListIndex) {
            QStringList items;
            for (int i = 0; i < combo_.ListCount(); ++i)
                items.append(combo_.List(i));
            QStringList shown;
            for (int i = 0; i < w->count(); ++i)
                shown.append(w->itemText(i));
            // The widget's own entries serve as the record of what was last copied; an unchanged
            // list is left alone, without losing the current entry.
            if (items != shown) {
                w->clear();
                w->addItems(items);
            }
            w->setCurrentIndex(combo_.ListIndex());
        }
        // List and ListIndex count here too, since clear and setCurrentIndex have just replaced
        // the edit text. Without an edit field the current entry is the text.
        if (all || what == Prop::Text || what == Prop::List || what == Prop::ListIndex) {
            if (w->isEditable() && w->currentText() != combo_.Text())
                w->setEditText(combo_.Text());
        }
        if (all || what == Prop::Colors) {
            // Changes two roles of the widget's present palette, so that the others stay as they
            // are.
            QPalette pal = w->palette();
            pal.setColor(QPalette::Base, QtColor(combo_.BackColor()));
            pal.setColor(QPalette::Text, QtColor(combo_.ForeColor()));
            w->setPalette(pal);
        }
    }

  private:
    ComboBox& combo_;
};

// Widget row i stands for list index i. Qt selects a clicked row by its own rules first; the Sync
// after UserClick then replaces that with the model's selection.
class ListBinder final : public ControlBinder
{
  public:
    ListBinder(ListBox& c, QWidget* parent) : ControlBinder(c, new QListWidget(parent)), list_(c)
    {
        auto* w = static_cast<QListWidget*>(widget());
        // An item view gets its mouse events on the viewport, which the filter put on the widget
        // itself would not see.
        WatchInput(w->viewport());
        QObject::connect(w, &QListWidget::itemClicked, w, [this, w](QListWidgetItem* item) {
            list_.UserClick(w->row(item), QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
            Sync(Prop::Selection);
        });
        QObject::connect(w, &QListWidget::itemDoubleClicked, w,
                         [this, w](QListWidgetItem* item) { list_.UserDblClick(w->row(item)); });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QListWidget*>(widget());
        if (what == Prop::All || what == Prop::List) {
            // Clearing also loses the selection, which the loop at the end sets again.
            w->clear();
            for (int i = 0; i < list_.ListCount(); ++i)
                w->addItem(list_.List(i));
        }
        // Set before the rows are selected, because in SingleSelection mode each selected row
        // would replace the one before.
        if (what == Prop::All || what == Prop::Style)
            w->setSelectionMode(list_.MultiSelect() ? QAbstractItemView::MultiSelection
                                                    : QAbstractItemView::SingleSelection);
        // Runs for every property. It counts the widget's rows, not the model's, so item(i) is
        // never null.
        for (int i = 0; i < w->count(); ++i)
            w->item(i)->setSelected(list_.Selected(i));
    }

  private:
    ListBox& list_;
};

} // namespace

// Returns null when the control is none of the three kinds. The binders keep a reference to the
// control, which therefore has to outlive them.
std::unique_ptr<ControlBinder> MakeTextBinder(Control& control, QWidget* parent)
{
    if (auto* c = dynamic_cast<TextBox*>(&control))
        return std::make_unique<TextBinder>(*c, parent);
    if (auto* c = dynamic_cast<ComboBox*>(&control))
        return std::make_unique<ComboBinder>(*c, parent);
    if (auto* c = dynamic_cast<ListBox*>(&control))
        return std::make_unique<ListBinder>(*c, parent);
    return nullptr;
}

} // namespace ui
