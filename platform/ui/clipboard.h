// SPDX-License-Identifier: MIT
#pragma once
// The clipboard: a text and a picture in metafile form (a recorded drawing that keeps its lines sharp at
// any size, as a chart copied for printing must). The program's port is the system clipboard; tests and
// windowless contexts use the memory clipboard.

#include <QPicture>
#include <QString>

namespace ui
{

// A recorded drawing and the size it was drawn at, in twips.
struct Metafile {
    QPicture picture = QPicture();
    int width = 0;
    int height = 0;
    bool isNull() const { return width <= 0 || height <= 0; }
};

// Clipboard formats as callers name them.
enum ClipboardFormat : int { vbCFText = 1, vbCFBitmap = 2, vbCFMetafile = 3 };

class ClipboardPort
{
  public:
    virtual ~ClipboardPort() = default;
    virtual void Clear() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QString GetText() const = 0;
    virtual void SetMetafile(const Metafile& picture) = 0;
    // A null metafile when the clipboard holds no picture.
    virtual Metafile GetMetafile() const = 0;
};

class MemoryClipboard final : public ClipboardPort
{
  public:
    void Clear() override
    {
        text_.clear();
        picture_ = Metafile();
    }
    void SetText(const QString& text) override { text_ = text; }
    QString GetText() const override { return text_; }
    void SetMetafile(const Metafile& picture) override { picture_ = picture; }
    Metafile GetMetafile() const override { return picture_; }

  private:
    QString text_;
    Metafile picture_;
};

} // namespace ui
