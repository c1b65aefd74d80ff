object TestForm: TTestForm
  Left = 10
  Top = 20
  Width = 300
  Height = 240
  Caption = 'Test form'
  object Files: TFileListBox
    Left = 8
    Top = 8
    Width = 200
    Height = 40
    Mask = '*.txt'
    TabOrder = 0
  end
  object Folders: TDirectoryListBox
    Left = 8
    Top = 56
    Width = 200
    Height = 100
    TabOrder = 1
    OnChange = FoldersChange
  end
  object DriveBox: TDriveComboBox
    Left = 8
    Top = 164
    Width = 200
    Height = 19
    TabOrder = 2
    OnChange = DriveBoxChange
  end
  object Button: TButton
    Left = 216
    Top = 8
    Width = 73
    Height = 25
    Caption = 'Press'
    TabOrder = 3
    OnClick = ButtonClick
  end
end
