//Maya ASCII 2025 scene
//Name: lit.ma
file -rdi 1 -ns "table" -rfn "tableRN" "C:/Users/someone/Maya//assets/Room/table.ma";
file -rdi 1 -ns "lamp" -rfn "lampRN" "C:/Users/someone/Maya/scenes/other/lamp.ma";
file -r -ns "table" -dr 1 -rfn "tableRN" -typ "mayaAscii" "C:/Users/someone/Maya//assets/Room/table.ma";
file -r -ns "lamp" -dr 1 -rfn "lampRN" -typ "mayaAscii" "C:/Users/someone/Maya/scenes/other/lamp.ma";
requires maya "2025";
createNode transform -n "floor";
