//Maya ASCII 2020 scene
requires maya "2020";
createNode transform -n "box";
createNode mesh -n "boxShape" -p "box";
	setAttr -k off ".v";
createNode polyCube -n "polyCube1";
	setAttr ".w" 2;
	setAttr ".sw" 2;
createNode polyBevel3 -n "polyBevel1";
	setAttr ".f" 0.25;
	setAttr ".ics" -type "componentList" 1 "e[*]";
createNode polyBevel3 -n "polyBevel2";
connectAttr "polyCube1.out" "polyBevel1.ip";
connectAttr "polyBevel1.out" "polyBevel2.ip";
connectAttr "polyBevel2.out" "boxShape.i";
connectAttr "boxShape.iog" ":initialShadingGroup.dsm" -na;
