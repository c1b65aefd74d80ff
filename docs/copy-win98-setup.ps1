# copy-win98-setup.ps1 TARGET: asks for the Windows 98 CD, then copies
# the folder opened on it, the one with PRECOPY2.CAB, into TARGET.
# Kept beside win98cd.exe and win98cd-path.exe.
param([Parameter(Mandatory)] [string] $Target)
$ErrorActionPreference = 'Stop'
$path = Join-Path $PSScriptRoot 'win98cd-path.exe'

# Cancel leaves no record: an OK of an earlier run is not taken for one
# of this run.
& $path --forget
if ($LASTEXITCODE -ne 0) { exit 1 }
Start-Process -FilePath (Join-Path $PSScriptRoot 'win98cd.exe') -Wait
$folder = & $path --record
# No record (Cancel), or no longer the CD's folder: it said why.
if ($LASTEXITCODE -ne 0) { exit 1 }
New-Item -ItemType Directory -Force -Path $Target | Out-Null
Copy-Item -Path (Join-Path $folder '*') -Destination $Target -Recurse
"Copied $folder to $Target"
