//Maya ASCII 2020 scene
//Name: room.ma
file -rdi 1 -ns "chair" -rfn "chairRN" "D:/elsewhere/myproject/scenes/props/chair.ma";
file -r -ns "chair" -dr 1 -rfn "chairRN" -typ "mayaAscii" "D:/elsewhere/myproject/scenes/props/chair.ma";
requires maya "2020";
createNode transform -n "floor";
