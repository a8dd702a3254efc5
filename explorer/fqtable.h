// SPDX-License-Identifier: MIT
#pragma once
// fqtable, the Tables Explorer: a child window of the main window with a tree of folders and SAP tables,
// the field list of the opened tables, My Table (fields of one or more tables in output order), the
// selection options, the rows panel and the preview. My Table is read in chunks of one table whose rows
// fit into RFC_READ_TABLE's 512 characters; the chunks' rows are joined by row number.
//
// The window's operations are public: the main window's Explorer menu forwards to them.

#include "platform/ui/controls.h"

#include <QList>
#include <QStringList>
#include <cstdint>

struct App;

// A run of My Table fields of one table read by one RFC_READ_TABLE call.
struct MyTableChunk {
    QString table;
    int16_t firstField = 0, lastField = 0;
    int16_t firstOption = 0, lastOption = 0;
    int32_t rows = 0;
};

class fqtable : public ui::Form
{
  public:
    fqtable(ui::FormInit init, App& app);

    // Window and panes (explorer_layout.cpp).
    void Form_Resize();
    void MoveLine1(int16_t d);
    void MoveLine2(int16_t d);
    void MoveLine3(int16_t d);
    void MoveLine4(int16_t d);
    void CheckMouse(int16_t a, int16_t b);
    void ClosePreview();
    void OpenPreview();
    void List_MouseMove(ui::Control& list, int button, float x, float y);

    // Start-up, controls and menus (fqtable.cpp).
    void Form_Load();
    void SetupControls();
    void Form_Activate();
    void Form_QueryUnload(int& cancel, int mode);
    void Form_Unload(int& cancel);
    void List_MouseUp(ui::Control& list, int button);

    // Tree of folders and tables (explorer_tree.cpp, explorer_tree_edit.cpp).
    void AddTreeNodes();
    void NewFolder(const QString& kind);
    void RenameFolder();
    bool ValidateFolder(const QString& name);
    void ValidateTable(const QString& name);
    void RemoveTable(const QString& key, const QString& mode);
    void RemoveTableNo(const QString& key);
    void CutTable();
    void PasteTable();
    void ShowTreeStatus();
    void TreeView1_BeforeLabelEdit(int& cancel);
    void TreeView1_AfterLabelEdit(int& cancel, QString& newString);
    void TreeView1_Click();
    void TreeView1_DblClick();

    // Field list and My Table (explorer_fields.cpp).
    bool AddTableFields(const QString& name);
    void RemoveTableFields(const QString& name);
    void ShowFieldsHint();
    void CopyListItem();
    void PasteListItem();
    void RedoListView2();
    void MoveDown();
    void MoveUp();
    void MoveChange(ui::ListItem selected, ui::ListItem other);
    void RemoveField();
    void RemoveAllFields();
    int32_t TotalBytes();
    void ShowMyTableHeader();

    // Selection options and rows panel (explorer_options.cpp).
    void ShowOption();
    void Command2_Click();
    void ListView3_AfterLabelEdit(int& cancel, QString& newString);
    void RemoveOption();
    void RemoveAllOptions();
    void LoadOptions();
    void ShowOptionsHeader();
    void rows();
    void CloseRows();
    void Check1_Click();
    void Text2_Change();
    void Command3_Click(int index);

    // Chunks of My Table (explorer_chunks.cpp).
    bool ReadLIMytable();
    bool AdjustMyTable();
    int16_t TotalBuffer(int16_t k) const;
    // The selection lines a chunk sends: those of its own table, without a trailing conjunction.
    QStringList ChunkOptions(int16_t k) const;
    // GetData for chunk k with its own selection lines.
    bool ReadChunk(int16_t k, int32_t maxRows, const QString& delimiter);

    // Preview (explorer_preview.cpp).
    void UpdatePreview();
    void AddColumnHeadersPreview();
    void AddDataPreview(int16_t k, int16_t firstField, int16_t lastField);
    void ShowMyTableResult();

    // Import into a file (explorer_import.cpp).
    void ImportMyTable();
    bool SaveMyTableAs(QString& tableName);
    bool CheckMyTableFile();
    void WriteLineData(int16_t k);
    void CreateMyTableFile();

    // Storage in the settings (explorer_storage.cpp).
    void SaveTree();
    void SaveTablesExplorer();
    void LoadTablesExplorer();

    // The maximum-rows box read as a row limit: an empty or non-numeric box gives the last valid value.
    int32_t MaxRows() const;

    ui::Label Label1{*this, QStringLiteral("Label1")};
    ui::TreeView TreeView1{*this, QStringLiteral("TreeView1")};
    ui::ListView ListView1{*this, QStringLiteral("ListView1")};
    ui::ListView ListView2{*this, QStringLiteral("ListView2")};
    ui::ListView ListView3{*this, QStringLiteral("ListView3")};
    ui::ListView ListView4{*this, QStringLiteral("ListView4")};
    ui::ControlArray<ui::CommandButton> Command3{*this, QStringLiteral("Command3"), 0, 4};
    ui::CheckBox Check1{*this, QStringLiteral("Check1")};
    ui::TextBox Text2{*this, QStringLiteral("Text2")};
    ui::ComboBox Combo2{*this, QStringLiteral("Combo2")};
    ui::ComboBox Combo3{*this, QStringLiteral("Combo3")};
    ui::TextBox Text1{*this, QStringLiteral("Text1")};
    ui::ComboBox Combo4{*this, QStringLiteral("Combo4")};
    ui::CommandButton Command2{*this, QStringLiteral("Command2")};
    ui::ImageList ImageList1{*this, QStringLiteral("ImageList1")};

    // Window state.
    int16_t PreviewHeight = 0;
    QString currentNode;      // key of the node last added, opened or selected
    QString keyBeforeEditing; // key of the node whose label is being edited
    QString pendingParentKey; // where New put its placeholder; empty: top level
    QString cutKey;           // the node cut and not yet pasted
    QString pasteTargetKey;

    // Chunks of My Table (index 0 unused) and the rows of the last preview or import.
    QList<MyTableChunk> gChunks;
    int16_t gChunkCount = 0;
    int32_t gMyTableRows = 0;
    QStringList gMyTableLines;
    int32_t gMyTableBytes = 0;

  private:
    App& app_;
    // A preview or an import is running (it lets window events through).
    bool running_ = false;
    struct Running {
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        bool& flag_;
    };
    // Per data line, the separators the merge has put into it (a value may hold the separator too).
    QList<int32_t> lineSeparators_;
};

// The type icon of a field list or My Table row (1 and 2 are the tree's closed and open pictures).
int TypeIcon(const QString& typeLetter);
