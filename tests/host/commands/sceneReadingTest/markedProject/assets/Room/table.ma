//Maya ASCII 2025 scene
requires maya "2025";
createNode transform -n "top";
	setAttr ".ty" 0.75;
