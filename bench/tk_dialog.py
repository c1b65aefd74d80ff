"""The same widgets in Tk: a one-row list, a folder list, a drive box and
two buttons, for comparing start-up against the dialog."""
import tkinter
from tkinter import ttk

root = tkinter.Tk()
root.title("Please insert Win98 CD")
root.geometry("320x263+328+132")
files = tkinter.Listbox(root, height=1)
files.place(x=8, y=16, width=225, height=17)
folders = tkinter.Listbox(root)
folders.place(x=8, y=48, width=225, height=177)
for name in ("c:\\", "tmp", "CDROM", "WIN98"):
    folders.insert("end", name)
drives = ttk.Combobox(root, values=["c:"])
drives.place(x=8, y=232, width=225, height=19)
tkinter.Button(root, text="OK").place(x=240, y=16, width=73, height=25)
tkinter.Button(root, text="Cancel", command=root.destroy).place(x=240, y=48, width=73, height=25)
root.mainloop()
