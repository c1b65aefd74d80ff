object Form1: TForm1
  Left = 328
  Top = 132
  Width = 328
  Height = 290
  Caption = 'Please insert Win98 CD'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object FileListBox1: TFileListBox
    Left = 8
    Top = 16
    Width = 225
    Height = 17
    ItemHeight = 13
    Mask = 'precopy2.cab'
    TabOrder = 0
  end
  object DirectoryListBox1: TDirectoryListBox
    Left = 8
    Top = 48
    Width = 225
    Height = 177
    ItemHeight = 16
    TabOrder = 1
    OnChange = DirectoryListBox1Change
  end
  object DriveComboBox1: TDriveComboBox
    Left = 8
    Top = 232
    Width = 225
    Height = 19
    TabOrder = 2
    OnChange = DriveComboBox1Change
  end
  object Button1: TButton
    Left = 240
    Top = 16
    Width = 73
    Height = 25
    Caption = 'OK'
    TabOrder = 3
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 240
    Top = 48
    Width = 73
    Height = 25
    Caption = 'Cancel'
    TabOrder = 4
    OnClick = Button2Click
  end
end
