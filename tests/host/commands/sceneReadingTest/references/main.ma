//Maya ASCII 2020 scene
//Name: main.ma
file -rdi 1 -ns "kid" -rfn "kidRN" "K:/far/away/child.ma";
file -rdi 2 -ns "inner" -rfn "kid:innerRN" "K:/far/away/grandchild.ma";
file -rdi 1 -ns "gone" -dr 1 -rfn "goneRN" "child.ma";
file -r -ns "kid" -dr 1 -rfn "kidRN" -op "v=0;" -typ "mayaAscii" "K:/far/away/child.ma";
file -r -ns "gone" -dr 1 -rfn "goneRN" -typ "mayaAscii" "child.ma";
file -r -ns "lost" -dr 1 -rfn "lostRN" -typ "mayaAscii" "missing.ma";
file -r -ns "lostAgain" -dr 1 -rfn "lostAgainRN" -typ "mayaAscii" "missing.ma";
file -r -ns "bin" -dr 1 -rfn "binRN" -typ "mayaBinary" "child.mb";
file -r -ns "prop" -dr 1 -rfn "propRN" -typ "mayaAscii" "props/lamp.ma";
requires maya "2020";
fileInfo "product" "main scene";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "box";
	setAttr ".t" -type "double3" 5 0 0 ;
createNode reference -n "kidRN";
	setAttr ".ed" -type "dataReferenceEdits" "kidRN" "kidRN" 0;
	setAttr -s 2 ".phl";
	setAttr ".phl[1]" 0;
	setAttr ".phl[2]" 0;
createNode reference -n "goneRN";
createNode shadingEngine -n "redSG";
	setAttr ".ihi" 0;
	setAttr ".ro" yes;
connectAttr "kidRN.phl[1]" "redSG.dsm" -na;
connectAttr "kid:box.tx" "kidRN.phl[2]";
