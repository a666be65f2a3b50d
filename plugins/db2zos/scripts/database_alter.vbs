' Database, Alter Script: ALTER DATABASE with its changed buffer pools,
' storage group and encoding. The server renames no database, and a drop
' takes its tables along: a new name is only named in a comment (the run
' reports it too).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parts
    If Db2Changed(Obj, "Name") Then Document.Write Db2Unsafe("Database " & OriginalObjectName(Obj) & " is not renamed to " & Obj.Name & ": DB2 for z/OS cannot rename a database, and dropping it would drop its tables.")
    Parts = ""
    If Db2Changed(Obj, "Bufferpool") And Db2RefName(Obj, "Bufferpool") <> "" Then Parts = Parts & Db2Line("BUFFERPOOL " & Db2RefName(Obj, "Bufferpool"))
    If Db2Changed(Obj, "Index Bufferpool") And Db2RefName(Obj, "Index Bufferpool") <> "" Then Parts = Parts & Db2Line("INDEXBP " & Db2RefName(Obj, "Index Bufferpool"))
    If Db2Changed(Obj, "Storage Group") And Db2RefName(Obj, "Storage Group") <> "" Then Parts = Parts & Db2Line("STOGROUP " & Db2Ident(Db2RefName(Obj, "Storage Group"), Options, Context))
    If Db2Changed(Obj, "Encoding Scheme") Then Parts = Parts & Db2Line(Db2Prop(Obj, "Encoding Scheme", "CCSID "))
    If Parts <> "" Then Document.Write "ALTER DATABASE " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Parts & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function Db2Changed(Obj, PropName)
    Dim Props, Prop
    Db2Changed = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            Db2Changed = True
            Exit Function
        End If
    Next
End Function

' A line end, a tab and the clause; "" for an empty clause.
Function Db2Line(Clause)
    Db2Line = ""
    If Clause <> "" Then Db2Line = vbCrLf & vbTab & Clause
End Function

' The words and the property's text after them; "" when it has none.
Function Db2Prop(Obj, PropName, Words)
    Db2Prop = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then Db2Prop = Words & Obj.Property(PropName).AsString
End Function

' A comment that tells the reader of a change the script does not make,
' each line of it after "-- ".
Function Db2Unsafe(Text)
    Db2Unsafe = "-- " & CommentText(Text) & vbCrLf
End Function

' The name of the object a reference property names, or the property's text
' when it names none; "" when the object has no such property.
Function Db2RefName(Obj, PropName)
    Dim Target
    Db2RefName = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    Set Target = Obj.Property(PropName).AsObject
    If Target Is Nothing Then
        Db2RefName = Obj.Property(PropName).AsString
    Else
        Db2RefName = Target.Name
    End If
End Function
