"""Python's folder chooser, tkinter's askdirectory, as a script shows it, on
the folder it was started in. The main window stays unmapped, so the chooser
is the first window mapped."""
import os
import tkinter
from tkinter import filedialog

root = tkinter.Tk()
root.withdraw()
filedialog.askdirectory(parent=root, title="Please insert Win98 CD", initialdir=os.getcwd(), mustexist=True)
