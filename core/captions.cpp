// SPDX-License-Identifier: MIT
#include "core/captions.h"

#include "core/app.h"
#include "core/caption_table.h"
#include "core/fcustom.h"
#include "core/frelationps.h"
#include "core/fvek.h"
#include "core/windows_services.h"
#include "options/fopcoes.h"

namespace
{

// Writes the program's texts in the chosen language and composes the welcome line. SetCaptions
// sets the hints directly, then passes each entry of the caption table to Write, which finds the
// form and control by name and picks the property to set. A name that leads to no form or no
// fitting control raises error 424, so the table and the forms have to be changed together.
// Greeting supplies the start of the text that ShowWelcome completes with the user's name.
ui::Form& FormOf(App& app, const char* name)
{
    const QLatin1String n(name);
    if (n == QLatin1String("fvek"))
        return app.fvek();
    if (n == QLatin1String("fopcoes"))
        return app.fopcoes();
    rt::Raise(424, QStringLiteral("Object required"));
}

// The cast gives null both for a control that was not found and for one of another type, so the
// two cases raise the same error.
template <typename T> T& ControlOf(ui::Form& form, const char* name, int index)
{
    auto* control = dynamic_cast<T*>(form.FindControl(QString::fromLatin1(name), index));
    if (!control)
        rt::Raise(424, QStringLiteral("Object required"));
    return *control;
}

void Write(App& app, const CaptionEntry& e, const QString& text)
{
    ui::Form& form = FormOf(app, e.form);
    const QLatin1String control(e.control);
    if (control.isEmpty()) {
        form.SetCaption(text);
        return;
    }
    if (control == QLatin1String("Toolbar1")) {
        // The control is looked up with -1 because e.index counts the buttons here, not the
        // elements of a control array; the status panels and tabs below work the same way.
        ui::ToolbarButton button = ControlOf<ui::Toolbar>(form, e.control, -1).Buttons(e.index);
        if (e.property == CaptionProperty::EntryText)
            button.ButtonMenus(e.entry).SetText(text);
        else
            button.SetToolTipText(text);
        return;
    }
    if (control == QLatin1String("StatusBar1")) {
        ControlOf<ui::StatusBar>(form, e.control, -1).Panels(e.index).SetToolTipText(text);
        return;
    }
    if (e.property == CaptionProperty::TabCaption) {
        ControlOf<ui::TabStrip>(form, e.control, -1).SetTabCaption(e.index, text);
        return;
    }
    ui::Control* target = form.FindControl(QString::fromLatin1(e.control), e.index);
    // A null target fails every cast and ends in the raise. A new kind of captioned control needs
    // its own branch here.
    if (auto* menu = dynamic_cast<ui::Menu*>(target))
        menu->SetCaption(text);
    else if (auto* frame = dynamic_cast<ui::Frame*>(target))
        frame->SetCaption(text);
    else if (auto* label = dynamic_cast<ui::Label*>(target))
        label->SetCaption(text);
    else if (auto* button = dynamic_cast<ui::CommandButton*>(target))
        button->SetCaption(text);
    else
        rt::Raise(424, QStringLiteral("Object required"));
}

} // namespace

void SetCaptions(App& app)
{
    const Settings& s = app.settings;
    // Each call picks its own hint: the nested call at start-up must not change the outer one's.
    const QString hint = s.OptPT ? QStringLiteral("Digite ? para exemplo de valor")
                                 : QStringLiteral("Type ? for example value");
    // The first write creates the options dialog, whose load runs SetCaptions once more, nested.
    fopcoes& options = app.fopcoes();
    options.Frame1.SetToolTipText(hint);
    options.Frame2.SetToolTipText(hint);
    options.Frame10.SetToolTipText(hint);
    options.Frame13.SetToolTipText(hint);
    options.Frame16.SetToolTipText(hint);
    app.fcustom().Frame2.SetToolTipText(hint);
    app.fcustom().Frame3.SetToolTipText(hint);
    app.frelationps().Frame2.SetToolTipText(hint);
    if (app.settings.OptEN || app.settings.OptCT)
        for (const CaptionEntry& e : CaptionTable())
            Write(app, e, QString::fromUtf8(e.english));
    // Runs after the English pass, so Portuguese stands if both are set. With no language set
    // neither pass runs and the captions stay as they are, though the hints above have been
    // written in English.
    if (app.settings.OptPT)
        for (const CaptionEntry& e : CaptionTable())
            Write(app, e, QString::fromUtf8(e.portuguese));
}

// Compares the time as text, which sorts like the time itself because HH:mm has a fixed width with
// leading zeros. 12:00 still counts as morning, 12:01 and 17:59 as afternoon, 18:00 as evening,
// and 00:30 as morning again.
QString Greeting(App& app)
{
    const QString t = app.clock->Now().time().toString(QStringLiteral("HH:mm"));
    const Settings& s = app.settings;
    QString greeting;
    const auto pick = [&t](const char* morning, const char* afternoon, const char* evening) {
        if (t <= QLatin1String("12:00"))
            return QString::fromUtf8(morning);
        if (t < QLatin1String("18:00"))
            return QString::fromUtf8(afternoon);
        return QString::fromUtf8(evening);
    };
    if (s.OptEN || s.OptCT)
        greeting = pick("Good morning ", "Good afternoon ", "Good evening ");
    if (s.OptPT)
        greeting = pick("Bom dia ", "Boa tarde ", "Boa noite ");
    return greeting;
}

// The greeting ends in a space, so the name can follow directly. With no language set the text is
// empty and the panel is cleared.
void ShowWelcome(App& app)
{
    QString text = Greeting(app);
    const Settings& s = app.settings;
    if (s.OptPT)
        text += WindowsUserName(app) + QStringLiteral(". Bem-vindo ao Vek!");
    else if (s.OptEN || s.OptCT)
        text += WindowsUserName(app) + QStringLiteral(". Welcome to Vek!");
    app.fvek().StatusBar1.Panels(1).SetText(text);
}
