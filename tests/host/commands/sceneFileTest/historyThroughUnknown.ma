//Maya ASCII 2020 scene
requires maya "2020";
createNode transform -n "box";
createNode mesh -n "boxShape" -p "box";
	setAttr -k off ".v";
createNode polyCube -n "polyCube1";
	setAttr ".w" 2;
	setAttr ".sw" 2;
createNode polyReduce -n "polyReduce1";
	setAttr ".p" 50;
	setAttr ".ics" -type "componentList" 1 "e[*]";
createNode polyReduce -n "polyReduce2";
connectAttr "polyCube1.out" "polyReduce1.ip";
connectAttr "polyReduce1.out" "polyReduce2.ip";
connectAttr "polyReduce2.out" "boxShape.i";
connectAttr "boxShape.iog" ":initialShadingGroup.dsm" -na;
