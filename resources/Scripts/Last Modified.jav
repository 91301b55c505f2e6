<!---BeginTitle--->The date the page was last changed<!---BeginJAVHead---><SCRIPT TYPE="text/javascript">
<!--
// The date of the page's last change, as the visitor's computer writes dates.
function lastChanged() {
  var changed = new Date(document.lastModified);
  if (isNaN(changed.getTime())) return document.lastModified;
  return changed.toLocaleDateString();
}
//-->
</SCRIPT><!---BeginJAVBody---><P><SMALL>
<SCRIPT TYPE="text/javascript">
<!--
document.write("This page was last changed on " + lastChanged() + ".");
//-->
</SCRIPT>
</SMALL></P><!--EndJAVBody-->
