//Maya ASCII 2020 scene
//Name: grandchild.ma
file -rdi 1 -ns "loop" -rfn "loopRN" "grandchild.ma";
file -r -ns "loop" -dr 1 -rfn "loopRN" -typ "mayaAscii" "grandchild.ma";
createNode transform -n "ball";
	setAttr ".ty" 7;
