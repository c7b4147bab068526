//Maya ASCII 2025 scene
requires maya "2025";
createNode transform -n "shade";
	setAttr ".ty" 1.5;
