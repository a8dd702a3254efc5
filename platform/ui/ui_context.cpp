// SPDX-License-Identifier: MIT
#include "platform/ui/ui_context.h"

#include "platform/runtime/runtime_error.h"

#include <stdexcept>

namespace ui
{

// Keeps the forms of one context in declaration order, with two raw pointers into that list: the
// MDI parent and the active form. A form enters through Adopt, which also ends its design phase,
// and leaves through Remove or the destructor. Lookups scan the list, so the first declared match
// wins.
UiContext::UiContext(Ports ports) : ports_(ports) {}

PrinterPort& UiContext::printers() const
{
    if (!ports_.printers)
        rt::Raise(kPrinterError, QStringLiteral("Printer error"));
    return *ports_.printers;
}

UiContext::~UiContext()
{
    // Windows go before the forms they show; no handler runs any more.
    for (auto& form : forms_)
        if (form->Loaded())
            display().Unloaded(*form);
    // Pops from the back, so the form declared last is destroyed first.
    while (!forms_.empty())
        forms_.pop_back();
}

void UiContext::Adopt(std::unique_ptr<Form> form)
{
    // Checked before the form joins the list: when this throws, the rejected form is destroyed
    // with the parameter.
    if (form->Kind() == FormKind::MdiParent) {
        if (mdiParent_)
            throw std::logic_error("a context has one MDI parent form");
        mdiParent_ = form.get();
    }
    form->EndDesign();
    forms_.push_back(std::move(form));
}

void UiContext::Remove(Form& form)
{
    form.UnloadForm(vbFormCode);
    form.FinishUnload();
    // Both pointers are compared and cleared while the form still exists; after the erase they
    // would dangle.
    if (mdiParent_ == &form)
        mdiParent_ = nullptr;
    if (active_ == &form)
        active_ = nullptr;
    std::erase_if(forms_, [&](const std::unique_ptr<Form>& f) { return f.get() == &form; });
}

Form* UiContext::Find(const QString& name) const
{
    for (const auto& form : forms_)
        if (form->Name() == name)
            return form.get();
    return nullptr;
}

QList<Form*> UiContext::LoadedForms() const
{
    QList<Form*> loaded;
    for (const auto& form : forms_)
        if (form->Loaded())
            loaded.append(form.get());
    return loaded;
}

Form* UiContext::ActiveForm() const
{
    if (active_ && active_->Kind() == FormKind::MdiParent && active_->activeChild_)
        return active_->activeChild_;
    return active_;
}

} // namespace ui
