@echo off
rem copy-win98-setup TARGET: asks for the Windows 98 CD, then copies
rem the folder opened on it, the one with PRECOPY2.CAB, into TARGET.
rem Kept beside win98cd.exe and win98cd-path.exe.
setlocal
if "%~1"=="" (echo Usage: copy-win98-setup TARGET 1>&2 & exit /b 2)
set "target=%~1"

rem Cancel leaves no record: an OK of an earlier run is not taken for
rem one of this run.
"%~dp0win98cd-path.exe" --forget
if errorlevel 1 exit /b 1
start "" /wait "%~dp0win98cd.exe"
set "folder="
rem "call" first, so that cmd keeps the quotes of the command's path.
for /f "delims=" %%F in ('call "%~dp0win98cd-path.exe" --record') do set "folder=%%F"
rem No record (Cancel), or no longer the CD's folder: it said why.
if not defined folder exit /b 1
xcopy "%folder%" "%target%\" /e /i /q
if errorlevel 1 exit /b 1
echo Copied "%folder%" to "%target%"
