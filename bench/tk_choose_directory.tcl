# Tk's own folder chooser as wish shows it, on the folder it was started in:
# the fastest and leanest peer. The main window stays unmapped, so the
# chooser is the first window mapped.
wm withdraw .
tk_chooseDirectory -title "Please insert Win98 CD" -initialdir [pwd] -mustexist 1
exit
