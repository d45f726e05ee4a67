<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="ground" tilewidth="16" tileheight="16" tilecount="3" columns="3">
 <image source="ground.png" width="48" height="16"/>
 <tile id="2">
  <properties>
   <property name="flower" value="true"/>
  </properties>
 </tile>
</tileset>
