' Sequence, Alter Script: the changed settings in one ALTER SEQUENCE. The
' server renames no sequence and changes no sequence's datatype, and a drop
' and create would restart its numbers: such a change is only named in a
' comment (the run reports it too), and the sequence stays as it is.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parts, Name
    Name = Db2OriginalName(Obj, Options, Context)
    If Db2Changed(Obj, "Name") Or Db2Changed(Obj, "Schema") Then
        Document.Write Db2Unsafe("Sequence " & OriginalObjectName(Obj) & " is not renamed to " & Obj.Name & ": DB2 cannot rename a sequence, and dropping and creating it would restart its numbers. Rename it by hand.")
    End If
    If Db2AnyChanged(Obj, "Datatype|Datatype Length|Datatype Precision|Datatype Scale") Then
        Document.Write Db2Unsafe("Sequence " & OriginalObjectName(Obj) & " keeps its datatype: DB2 cannot change it without dropping the sequence and restarting its numbers.")
    End If
    Parts = ""
    Parts = Parts & AlteredProp(Obj, Obj.ModifiedProperties, "Start With", vbCrLf & vbTab & "RESTART WITH ", "", vbCrLf & vbTab & "RESTART")
    Parts = Parts & AlteredProp(Obj, Obj.ModifiedProperties, "Increment By", vbCrLf & vbTab & "INCREMENT BY ", "", vbCrLf & vbTab & "INCREMENT BY 1")
    Parts = Parts & AlteredProp(Obj, Obj.ModifiedProperties, "Min Value", vbCrLf & vbTab & "MINVALUE ", "", vbCrLf & vbTab & "NO MINVALUE")
    Parts = Parts & AlteredProp(Obj, Obj.ModifiedProperties, "Max Value", vbCrLf & vbTab & "MAXVALUE ", "", vbCrLf & vbTab & "NO MAXVALUE")
    Parts = Parts & AlteredBoolProp(Obj, Obj.ModifiedProperties, "Cycle Flag", vbCrLf & vbTab & "CYCLE", vbCrLf & vbTab & "NO CYCLE", vbCrLf & vbTab & "NO CYCLE")
    Select Case GlobalNamespaceAlteration(Obj, Obj.ModifiedProperties, "Cache Size")
        Case "set"
            If Obj.Property("Cache Size").AsString = "0" Then
                Parts = Parts & vbCrLf & vbTab & "NO CACHE"
            Else
                Parts = Parts & vbCrLf & vbTab & "CACHE " & Obj.Property("Cache Size").AsString
            End If
        Case "removed"
            Parts = Parts & vbCrLf & vbTab & "CACHE 20"
    End Select
    Parts = Parts & AlteredBoolProp(Obj, Obj.ModifiedProperties, "Order Flag", vbCrLf & vbTab & "ORDER", vbCrLf & vbTab & "NO ORDER", vbCrLf & vbTab & "NO ORDER")
    If Parts <> "" Then Document.Write "ALTER SEQUENCE " & Name & Parts & Delim(Options)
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

' The object's name before the change, after its schema of then when schema
' names are generated.
Function Db2OriginalName(Obj, Options, Context)
    Dim Schema
    Db2OriginalName = Db2Ident(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then Db2OriginalName = Db2Ident(Schema, Options, Context) & "." & Db2OriginalName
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

' Whether any of the properties (their names between "|") is modified.
Function Db2AnyChanged(Obj, PropNames)
    Dim PropName
    Db2AnyChanged = False
    For Each PropName In Split(PropNames, "|")
        If PropName <> "" Then
            If Db2Changed(Obj, PropName) Then
                Db2AnyChanged = True
                Exit Function
            End If
        End If
    Next
End Function

' A comment that tells the reader of a change the script does not make,
' each line of it after "-- ".
Function Db2Unsafe(Text)
    Db2Unsafe = "-- " & CommentText(Text) & vbCrLf
End Function
