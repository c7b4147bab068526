//Maya ASCII 2020 scene
requires maya "2020";
createNode transform -n "box";
createNode mesh -n "boxShape" -p "box";
	setAttr -k off ".v";
createNode polyCube -n "polyCube1";
	setAttr ".w" 2;
	setAttr ".sw" 2;
createNode polyChipOff -n "chip1";
	setAttr ".off" 0.5;
	setAttr ".ics" -type "componentList" 1 "e[*]";
createNode polyChipOff -n "chip2";
connectAttr "polyCube1.out" "chip1.ip";
connectAttr "chip1.out" "chip2.ip";
connectAttr "chip2.out" "boxShape.i";
connectAttr "boxShape.iog" ":initialShadingGroup.dsm" -na;
