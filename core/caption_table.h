// SPDX-License-Identifier: MIT
#pragma once
// The vocabulary of the program's windows in English and Portuguese: every target that the language
// setting rewrites, with both texts.

#include <span>

enum class CaptionProperty { Caption, ToolTip, EntryText, TabCaption };

struct CaptionEntry {
    const char* form;
    const char* control; // "" for the window itself
    int index;           // array element, toolbar button, status panel or tab; -1 for none
    int entry;           // drop-down entry of a toolbar button, from 1; 0 for none
    CaptionProperty property;
    const char* english;
    const char* portuguese;
};

std::span<const CaptionEntry> CaptionTable();
