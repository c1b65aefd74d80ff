// How the drive box presents itself to screen readers.
#pragma once

class QAccessibleInterface;
class QComboBox;

// The box as assistive technology meets it: named by its accessible name,
// with the text shown as its value and as read-only text that tells when it
// changes, the list of drives as its child, and actions that open the list.
// Qt's own combo box on Unix gives the text shown as the name, so a screen
// reader would never hear what the box is for.
QAccessibleInterface* NewDriveBoxAccessible(QComboBox* box);
