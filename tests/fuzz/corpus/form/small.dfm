object Form1: TForm1
  Caption = 'x'#13
  Font.Style = [fsBold]
  object Button1: TButton
    OnClick = Button1Click
  end
end
