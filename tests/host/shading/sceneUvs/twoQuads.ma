//Maya ASCII scene
requires maya "2020";
currentUnit -l centimeter -a degree -t film;
createNode transform -n "quads";
createNode mesh -n "quadsShape" -p "quads";
	setAttr ".uvst[0].uvsn" -type "string" "map1";
	setAttr -s 4 ".uvst[0].uvsp[0:3]" -type "float2" 0 0 1 0 1 1 0 1;
	setAttr ".cuvs" -type "string" "map1";
	setAttr -s 6 ".vt[0:5]" -1 -1 0 1 -1 0 1 1 0 -1 1 0 3 -1 0 3 1 0;
	setAttr -s 7 ".ed[0:6]" 0 1 0 1 2 0 2 3 0 3 0 0 1 4 0 4 5 0 5 2 0;
	setAttr -s 2 ".fc[0:1]" -type "polyFaces"
		f 4 0 1 2 3
		mu 0 4 0 1 2 3
		f 4 4 5 6 -2;
connectAttr "quadsShape.iog" ":initialShadingGroup.dsm" -na;
